/*
 * Collects new item tickets into shown_, offers them in a queued popup, and redeems them when the
 * button is clicked. A change of the ticket list only adds to shown_; the signal that items can be
 * redeemed starts the wait for a turn in the panel queue, and ShowPanel then filters the list and
 * builds its rows. CollectItems works on a copy of the list: success empties shown_ and starts the
 * particles after the popup closes, while failure keeps shown_ for a later opening. The waiting
 * subscriptions live in pending_, apart from the controller's own disposer, so that they can be
 * cancelled alone.
 */
#include "rewards/gifts/targeted_gifts.h"

#include <algorithm>

#include "backend/backend_events.h"
#include "backend/connections/login.h"
#include "engine/json/json.h"
#include "engine/ui/image.h"
#include "engine/ui/label.h"
#include "framework/events/ui_events.h"
#include "items/consumables/consumable_texts.h"
#include "items/items_events.h"
#include "localization/script_localization.h"
#include "ui/feedback/particle_events.h"
#include "ui/feedback/particle_targets.h"
#include "ui/hud/hud_view.h"
#include "ui/panels/panel_queue_service.h"
#include "utility/formatting/number_formatter.h"

namespace lw {

// Swaps the caption for the loading sign, so exactly one of the two is active.
void TargetedGiftsCollectionPanelView::SetLoading(bool loading) {
  CollectButton.SetInteractable(!loading);
  Child("CollectButton/Caption").SetActive(!loading);
  Child("CollectButton/Loading").SetActive(loading);
}

TargetedGiftsCollectionPanelController::TargetedGiftsCollectionPanelController(
    ViewMaker<TargetedGiftsCollectionPanelView> createView, ItemTicketServerStateModel& tickets,
    IPanelQueueService& queue, ILoginService& login, IConsumableSpriteService& sprites, RewardFlights& flights,
    HudView& hud)
    : LegacyLazyPanelController(std::move(createView)),
      tickets_(tickets),
      queue_(queue),
      login_(login),
      sprites_(sprites),
      flights_(flights),
      shopButton_(hud.Place("ItemShopPlace")) {
  Disposer().OnDisposal([this] { pending_.Dispose(); });
  Subscribe<ItemTicketsSettledAtStartEvent>(
      [this] { Publish(OpenTextBannerEvent{ScriptLocalization::Get("GiftsPaidAtStart")}); });
  // Equal tickets are counted, not just looked up. With one A in shown_ and two in lines, the
  // first A is added (1 < 2) and the second is not (2 < 2), so a repeated update adds nothing.
  tickets.ItemTickets().Subscribe(Disposer(), [this](const std::vector<ItemTicketModel>& lines) {
    for (const ItemTicketModel& line : lines) {
      // A gift that the server no longer lists stays in the popup until it is collected.
      if (std::ranges::count(shown_, line) < std::ranges::count(lines, line)) shown_.push_back(line);
    }
  });
  tickets.CanRedeemItems().Subscribe(Disposer(), [this](bool canRedeem) {
    if (canRedeem) TryOpenPanel();
  });
}

void TargetedGiftsCollectionPanelController::InitializeView() {
  Panel().CollectButton.OnClick().Subscribe(Disposer(), [this] { CollectItems(); });
}

void TargetedGiftsCollectionPanelController::TryOpenPanel() {
  // Drops an earlier wait, so that repeated signals do not queue the popup several times.
  pending_.Clear();
  // The present state is skipped and only a later loss of connection or login counts. It clears
  // pending_, which also holds the wait for the queue below, so the popup does not open offline.
  login_.IsConnectedAndLoggedIn().SkipLatestValueOnSubscribe().IfFalse().Subscribe(pending_,
                                                                                   [this] { pending_.Clear(); });
  queue_.OnPanelOpenOpportunity(PanelQueuePriority::TargetedGifting, 1.0f).First().Subscribe(pending_, [this] {
    ShowPanel();
  });
}

void TargetedGiftsCollectionPanelController::ShowPanel() {
  // A gift that a stored redemption paid at the start, while the server still listed it, is not offered again.
  std::erase_if(shown_, [this](const ItemTicketModel& line) { return tickets_.IsPaidOrBeingPaid(line.TicketId); });
  // The filter above can leave nothing, and then the queue's turn passes without a popup.
  if (shown_.empty()) return;
  TargetedGiftsCollectionPanelView& view = Panel();
  // A failed collection leaves its rows in place; without this, those gifts would be listed twice
  // at the next opening.
  ClearItemViews();
  for (const ItemTicketModel& line : shown_) AddLine(line);
  // CollectItems leaves the button in its loading state whichever way it ends, so each opening has
  // to reset it.
  view.SetLoading(false);
  OpenPanel();
  PublishImpression(shown_, false);
}

// Reports the same list at two moments: with redeemed false when the popup opens, and with true
// once the server has confirmed. The tickets travel as one JSON array turned into a string.
void TargetedGiftsCollectionPanelController::PublishImpression(const std::vector<ItemTicketModel>& lines,
                                                               bool redeemed) {
  Json tickets = Json::Array();
  for (const ItemTicketModel& line : lines) {
    tickets.Append(
        Json::Object({{"TicketId", line.TicketId}, {"ConsumableId", line.Item->Id()}, {"Amount", line.Amount}}));
  }
  Publish(TargetedGiftsImpressionEvent{.Metadata = {{"itemTickets", tickets.ToString()}}, .IsRedeemed = redeemed});
}

void TargetedGiftsCollectionPanelController::AddLine(const ItemTicketModel& line) {
  Node& item = BuildTemplate("items/targeted_gift", Panel().ItemsParent);
  item.Find("Picture")->Get<Image>()->SetSprite(sprites_.GetConsumableSprite(line.Item->Id()));
  item.Find("Amount")->Get<Label>()->SetText("x" + NumberFormatter::MinifyFormat(line.Amount));
  item.Find("Kind")->Get<Label>()->SetText(ConsumableTexts::GetKind(*line.Item));
}

void TargetedGiftsCollectionPanelController::ClearItemViews() {
  for (Node* child : Panel().ItemsParent.Children()) child->Destroy();
}

void TargetedGiftsCollectionPanelController::CollectItems() {
  // Ignores a further click until the redemption has succeeded or failed; both callbacks reset the
  // flag.
  if (collecting_) return;
  collecting_ = true;
  Panel().SetLoading(true);
  // A copy, because shown_ is emptied on success while the closing handler still needs the gifts
  // for their flight.
  const std::vector<ItemTicketModel> collected = shown_;
  tickets_.RedeemItemTickets().Then(
      Disposer(),
      [this, collected] {
        collecting_ = false;
        PublishImpression(collected, true);
        shown_.clear();
        // The gifts fly once the popup has gone, from where they stood.
        ForPanel<TargetedGiftsCollectionPanelView>(OnEvent<ClosePanelEvent>())
            .First()
            .AsUnit()
            .Subscribe(Disposer(), [this, collected] {
              PrepareParticles(collected);
              ClearItemViews();
            });
        // Comes after the subscription above, so that the close event cannot be missed.
        Panel().ClosePanelWithAnimation();
      },
      [this](const Failure& failure) {
        // shown_ is left as it is, which is what lets ShowPanel offer these gifts again.
        collecting_ = false;
        Panel().ClosePanelWithAnimation();
        TellWhyNotCollected(failure);
      });
}

// A redemption that the server may have taken is asked again at the next start, which pays it then; one that never
// left has the cause of that said.
void TargetedGiftsCollectionPanelController::TellWhyNotCollected(const Failure& failure) {
  // Tested first, so a failed write is named even when a redemption is noted.
  if (failure.Is<IoError>()) return Publish(OpenTextBannerEvent{ScriptLocalization::Get("GiftsNotCollectedUnsaved")});
  if (tickets_.IsRedemptionNoted())
    return Publish(OpenTextBannerEvent{ScriptLocalization::Get("GiftsAskedAgainAtStart")});
  Publish(ConnectivityIssuesBannerEvent{});
}

// The ticket model has paid them; they fly to where they went.
void TargetedGiftsCollectionPanelController::PrepareParticles(const std::vector<ItemTicketModel>& collected) {
  Node& origin = Panel().ParticleEffectOrigin;
  for (const ItemTicketModel& line : collected) {
    switch (line.Item->Type()) {
      case ConsumableType::SuperCash:
        // The particle count is the ticket's own amount, while the sum for the counter also
        // depends on the item: a ticket with Amount 3 sends 3 particles, whatever each is worth.
        flights_.Launch(origin, {.Resource = HudResourceType::SuperCash,
                                 .Amount = ConsumableTexts::GetGenericAmount(*line.Item, line.Amount),
                                 .Particles = line.Amount});
        break;
      case ConsumableType::Boost:
      case ConsumableType::InstantCash:
      case ConsumableType::SkillPoint:
        Publish(
            PlayParticleAttractorAnimationEvent{.ParticleType = ParticleType::Other,
                                                .Particles = line.Amount,
                                                .Sprite = Sprite::Named(sprites_.GetConsumableSprite(line.Item->Id())),
                                                .Source = origin,
                                                .Destination = shopButton_});
        break;
      // Other kinds get no flight; this affects only the animation, not what was paid.
      default: break;
    }
  }
}

}  // namespace lw
