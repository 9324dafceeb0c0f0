#include "rewards/gifts/targeted_gifts.h"

#include <algorithm>

#include "backend/backend_events.h"
#include "backend/connections/login.h"
#include "engine/ui/image.h"
#include "engine/ui/label.h"
#include "items/consumables/consumable_texts.h"
#include "ui/feedback/particle_targets.h"
#include "ui/panels/panel_queue_service.h"
#include "utility/formatting/number_formatter.h"

namespace lw {

void TargetedGiftsCollectionPanelView::SetLoading(bool loading) {
  CollectButton.SetInteractable(!loading);
  Child("CollectButton/Caption").SetActive(!loading);
  Child("CollectButton/Loading").SetActive(loading);
}

TargetedGiftsCollectionPanelController::TargetedGiftsCollectionPanelController(
    ViewMaker<TargetedGiftsCollectionPanelView> createView, ItemTicketServerStateModel& tickets,
    IPanelQueueService& queue, ILoginService& login, IConsumableSpriteService& sprites, RewardFlights& flights)
    : LegacyLazyPanelController(std::move(createView)),
      tickets_(tickets),
      queue_(queue),
      login_(login),
      sprites_(sprites),
      flights_(flights) {
  Disposer().OnDisposal([this] { pending_.Dispose(); });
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
  pending_.Clear();
  login_.IsConnectedAndLoggedIn().SkipLatestValueOnSubscribe().IfFalse().Subscribe(pending_,
                                                                                   [this] { pending_.Clear(); });
  queue_.OnPanelOpenOpportunity(PanelQueuePriority::TargetedGifting, 1.0f).First().Subscribe(pending_, [this] {
    ShowPanel();
  });
}

void TargetedGiftsCollectionPanelController::ShowPanel() {
  if (shown_.empty()) return;
  TargetedGiftsCollectionPanelView& view = Panel();
  for (Node* child : view.ItemsParent.Children()) child->Destroy();
  for (const ItemTicketModel& line : shown_) AddLine(line);
  view.SetLoading(false);
  OpenPanel();
}

void TargetedGiftsCollectionPanelController::AddLine(const ItemTicketModel& line) {
  Node& item = BuildTemplate("items/targeted_gift", Panel().ItemsParent);
  item.Find("Picture")->Get<Image>()->SetSprite(sprites_.GetConsumableSprite(line.Item->Id()));
  item.Find("Amount")->Get<Label>()->SetText("x" + NumberFormatter::MinifyFormat(line.Amount));
}

void TargetedGiftsCollectionPanelController::CollectItems() {
  if (collecting_) return;
  collecting_ = true;
  Panel().SetLoading(true);
  const std::vector<ItemTicketModel> collected = shown_;
  tickets_.RedeemItemTickets().Then(
      Disposer(),
      [this, collected] {
        collecting_ = false;
        shown_.clear();
        // The ticket model has paid them: super cash flies to its counter.
        for (const ItemTicketModel& line : collected) {
          if (line.Item->Type() != ConsumableType::SuperCash) continue;
          const double amount = ConsumableTexts::GetGenericAmount(*line.Item, line.Amount);
          flights_.Launch(Panel().ParticleEffectOrigin, {.Resource = HudResourceType::SuperCash, .Amount = amount});
        }
        Panel().ClosePanelWithAnimation();
      },
      [this](const auto&) {
        collecting_ = false;
        Panel().ClosePanelWithAnimation();
        Publish(ConnectivityIssuesBannerEvent{});
      });
}

}  // namespace lw
