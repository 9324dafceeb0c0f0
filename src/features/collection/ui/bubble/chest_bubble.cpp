/*
 * Turns a rise in a chest type's count into a show on the HUD bubble. The controller adds the gain
 * to totalChestsBought_, starts the view's timed show and publishes a particle flight; each
 * arrival raises landed_, and the difference between the two is held back from the displayed
 * count. When the show ends, its callback zeroes both counters and displays the full count. The
 * button node itself moves to the shop's anchor while the shop context is on, and has to be handed
 * back before the shop handle is dropped.
 */
#include "features/collection/ui/bubble/chest_bubble.h"

#include <utility>

#include "analytics/purchase_interaction.h"
#include "engine/tween/node_tweens.h"
#include "features/collection/collection_events.h"
#include "features/collection/collection_interfaces.h"
#include "features/collection/ui/collection_config.h"
#include "features/collection/ui/collection_ui_events.h"
#include "framework/events/event_bus.h"
#include "framework/events/ui_events.h"
#include "framework/panels/open_panel_count.h"
#include "localization/script_localization.h"
#include "shop/shop_panel.h"
#include "ui/feedback/particle_events.h"

namespace lw {

// Used as the length of the highlight's turn: 4.15 s with the default times. The show's own
// sequence is shorter, so Reset kills the turn before it reaches its full angle.
double CollectibleHudBubbleView::Timing::TotalAnimationTime() const {
  return AnimationTime + StartAnimationDelay + TotalStartDelay + ParticleDuration + EndAnimationDelay +
         TextAnimationStartTime + TextAnimationWaitTime + TextAnimationEndTime;
}

// With the default times this is 0.3 + 1 + 1 + 0 + 0.3 = 2.6 s; the text then takes 0.05 s to
// close, which ends the show at 2.65 s.
double CollectibleHudBubbleView::Timing::TextCloseDelay() const {
  return TextAnimationStartTime + TextAnimationWaitTime + AnimationTime + StartAnimationDelay + EndAnimationDelay;
}

void CollectibleHudBubbleView::UpdateAnimationText(int amount, int total) {
  if (amount <= 0) return;
  // The total picks the wording and the amount fills it in, so the first of three chests to land
  // already uses the plural text, with 1 in it.
  animationText_.SetText(ScriptLocalization::GetCounted(total > 1 ? "+{0} Chests" : "+{0} Chest", amount, amount));
  OpenAnimationText();
}

void CollectibleHudBubbleView::Reset() {
  if (textAnimation_.IsActive()) textAnimation_.Complete(false);
  textOpening_.Kill();
  textOpened_ = false;
  highlightTurn_.Kill();
  // A horizontal scale of 0 is the closed state of the pill; opening and closing only change its
  // width.
  animationPill_.SetScale({0, 1});
  highlight_.SetActive(false);
}

void CollectibleHudBubbleView::OpenAnimationText() {
  // Opens once per show. The closing callback sets textOpened_ too, so a chest that lands late
  // cannot reopen the pill while it shrinks.
  if (textOpened_ || !textAnimation_.IsActive()) return;
  textOpened_ = true;
  textOpening_ = TweenScale(*this, animationPill_, {1, 1}, Times.TextAnimationStartTime).SetEase(Ease::OutBack);
}

void CollectibleHudBubbleView::OnAnimationStart(const Action& onEnd) {
  // Runs before onEnd_ is replaced, so that winding down an earlier show cannot use up the new
  // callback.
  Reset();
  onEnd_ = onEnd;
  highlight_.SetActive(true);
  highlight_.SetRotation(0);
  highlightTurn_ = TweenRotate(*this, highlight_, 200, Times.TotalAnimationTime());
  // The text opens when the first chest lands (UpdateAnimationText), and closes on time whether it has or not.
  Sequence show = TweenSequence(*this);
  // Stops an opening that still plays, since it would otherwise work on the same scale as the
  // closing tween inserted at this very time.
  show.InsertCallback(Times.TextCloseDelay(), [this] {
    textOpened_ = true;
    textOpening_.Kill();
  });
  show.Insert(Times.TextCloseDelay(), TweenScale(show, animationPill_, {0, 1}, Times.TextAnimationEndTime));
  show.OnComplete([this] { OnAnimationEnd(); });
  textAnimation_ = show;
}

void CollectibleHudBubbleView::OnAnimationEnd() {
  Reset();
  // The callback is taken out before it runs, so it runs at most once for each start, and a show
  // started from inside it keeps its own callback.
  if (Action onEnd = std::exchange(onEnd_, {})) onEnd();
}

void CollectibleHudBubbleView::AnimateOnHit() {
  if (iconBounce_.IsActive()) return;
  Icon().SetScale(1.3f);
  iconBounce_ = TweenScale(*this, Icon(), 1.0f, 0.2);
}

void CollectibleHudBubbleModel::OpenChestPanel() {
  // The controller listens to this event as well: it gives the button back from the shop, ends the
  // show and hides the bubble.
  bus_.Publish(OpenCollectionPanelEvent{
      .ShowCategory = false, .CategoryToShow = CollectibleType::Corridor, .Destination = CloseToDestination::Mine});
  bus_.Publish(OpenChestPanelEvent{});
  interactions_.EndRecording(InteractionExitPoint::CollectibleBubble, {});
}

CollectibleHudBubbleController::CollectibleHudBubbleController(
    CollectibleHudBubbleView& view, ICollectibleChestsPool& chests, const CollectionConfig& config,
    ICollectionModel& collection, IOpenPanelCountService& panels, CollectibleHudBubbleModel& model)
    : view_(view), chests_(chests), config_(config) {
  // Puts the pill and the highlight at rest before the subscriptions below start to drive the
  // view.
  view.OnAnimationEnd();
  // The count climbs as the chests land: what is held, less what is still in flight.
  chests.BestChestTypeAmount().Subscribe(Disposer(), [this](int amount) {
    // With 10 held, 3 gained and 1 landed, 2 are still in flight and the bubble reads 8. The lower
    // bound of 0 covers a held count smaller than the number in flight.
    view_.UpdateAmountText(std::max(0, amount - (totalChestsBought_.Value() - landed_.Value())));
  });
  for (ICollectibleChestTypeModel* stack : chests.GetAllChestTypeModels()) {
    const ChestType type = stack->Type();
    // Pairs each count with the one before it, so the first value alone starts no show. Going from
    // 2 to 5 calls UpdateView with 3; a drop is ignored.
    stack->ChestsAmount().Pairwise().Subscribe(Disposer(), [this, type](const Change<int>& change) {
      if (change.Current > change.Previous) UpdateView(change.Current - change.Previous, type);
    });
  }
  chests.BestChestType().Subscribe(Disposer(), [this](ChestType type) { view_.SetIcon(ChestSprite(type)); });
  view.Button().OnClick().Subscribe(Disposer(), [&model] { model.OpenChestPanel(); });
  // Evaluated anew when one of the four inputs changes. With 2 held and one panel open the bubble
  // is hidden, until the shop context or a show turns it on; with none held it stays hidden
  // whatever the others say.
  CombineLatest(panels.OpenPanelCount(), chests.BestChestTypeAmount(), isShopContextOn_, isParticleAnimationPlaying_,
                [](int openPanels, int held, bool inShop, bool playing) {
                  return held >= 1 && (openPanels == 0 || inShop || playing);
                })
      .Subscribe(Disposer(), [&view](bool shown) { view.SetVisible(shown); });
  FollowTheShop();
  collection.UnopenedTutorialChestsAvailable().Subscribe(Disposer(),
                                                         [&view](bool available) { view.ShowTutorial(available); });
  // The collection takes the stage: the show ends, and the bubble hides behind it.
  OnEvent<OpenCollectionPanelEvent>().Subscribe(Disposer(), [this] {
    DisableShopContext();
    view_.OnAnimationEnd();
    // Has to come last: the two calls above can change flags that feed the visibility rule, and
    // that rule may show the bubble again while no panel is counted as open.
    view_.SetVisible(false);
  });
}

// The shop that opens is where the bubble moves while chests bought in it fly in.
void CollectibleHudBubbleController::FollowTheShop() {
  // In the shop, over the popup of what was bought while the chests fly in, with them.
  CombineLatest(isShopContextOn_, isParticleAnimationPlaying_, [](bool inShop, bool playing) {
    return inShop && playing;
  }).Subscribe(Disposer(), [this](bool foreground) {
    Node& button = view_.Button().GetNode();
    button.SetLayer(foreground ? std::optional<Layer>(Layer::Effects) : std::nullopt);
  });
  OnEvent<OpenPanelEvent>().Subscribe(Disposer(), [this](const OpenPanelEvent& event) {
    if (auto* shop = dynamic_cast<IapShopView*>(event.OpeningPanel)) shop_ = Handle<IapShopView>(*shop);
  });
  OnEvent<ClosePanelEvent>().Subscribe(Disposer(), [this](const ClosePanelEvent& event) {
    if (!dynamic_cast<IapShopView*>(event.ClosingPanel)) return;
    // Needs shop_ still set, because it also tells the shop that the bubble has left.
    DisableShopContext();
    shop_ = {};
  });
}

void CollectibleHudBubbleController::EnableShopContext() {
  isShopContextOn_.Set(true);
  // Dereferences shop_ unchecked, so the caller must have tested the handle, as UpdateView does.
  shop_->ToggleChestBubbleShopContext(true);
  shop_->MoveChestBubbleToShopAnchor(view_.Button().GetNode());
}

void CollectibleHudBubbleController::DisableShopContext() {
  // Makes a repeated call harmless, such as when the collection opens over the shop and the shop
  // closes afterwards.
  if (!isShopContextOn_.Value()) return;
  isShopContextOn_.Set(false);
  Node& button = view_.Button().GetNode();
  button.SetParent(view_.GetNode());
  button.SetSiblingIndex(0);
  button.SetPosition({0, 0});
  if (shop_) shop_->ToggleChestBubbleShopContext(false);
}

std::string CollectibleHudBubbleController::ChestSprite(ChestType type) const {
  return config_.ChestsConfig.GetChestSpritePack(type).ChestSprite;
}

void CollectibleHudBubbleController::UpdateView(int gained, ChestType type) {
  view_.SetVisible(true);
  totalChestsBought_.Set(totalChestsBought_.Value() + gained);
  view_.OnAnimationStart([this] {
    totalChestsBought_.Set(0);
    landed_.Set(0);
    isParticleAnimationPlaying_.Set(false);
    view_.UpdateAmountText(chests_.BestChestTypeAmount().Value());
  });
  // Set after OnAnimationStart, because the end callback of a show clears this flag.
  isParticleAnimationPlaying_.Set(true);
  if (shop_ && shop_->GetNode().IsActiveInHierarchy() && !isShopContextOn_.Value()) EnableShopContext();
  view_.UpdateAnimationText(landed_.Value(), totalChestsBought_.Value());
  // The subscription to the held count may have run before the gain was added to the total, so the
  // number is worked out again here: 5 held after a gain of 3 reads 2.
  view_.UpdateAmountText(
      std::max(0, chests_.BestChestTypeAmount().Value() - (totalChestsBought_.Value() - landed_.Value())));
  PlayParticleAttractorAnimationEvent flight{.ParticleType = ParticleType::Chest,
                                             .Particles = gained,
                                             .Sprite = Sprite::Named(ChestSprite(type)),
                                             .Source = Handle<Node>(view_.ParticleStart()),
                                             .Destination = Handle<Node>(view_.Icon()),
                                             .DestinationSizeFactor = 1};
  // Copied into the arrival callback, so the wording for this flight does not change with the
  // property.
  const int total = totalChestsBought_.Value();
  flight.OnParticleArrival.Subscribe(Disposer(), [this, total] {
    landed_.Set(landed_.Value() + 1);
    view_.AnimateOnHit();
    view_.UpdateAnimationText(landed_.Value(), total);
    view_.UpdateAmountText(
        std::max(0, chests_.BestChestTypeAmount().Value() - (totalChestsBought_.Value() - landed_.Value())));
  });
  // A flight that is cut short lands all at once.
  flight.OnParticlesCancelled.Subscribe(Disposer(), [this] {
    // Nothing counts as in flight any more, which is why the full held count can be displayed
    // below.
    landed_.Set(totalChestsBought_.Value());
    view_.UpdateAnimationText(landed_.Value(), landed_.Value());
    view_.UpdateAmountText(chests_.BestChestTypeAmount().Value());
  });
  // Published only once both callbacks are attached, so that no arrival or cancellation is missed.
  Publish(flight);
}

}  // namespace lw
