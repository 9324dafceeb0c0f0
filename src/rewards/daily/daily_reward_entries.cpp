/*
 * Connects the daily reward's state to its two ways in, the HUD bubble and the tile in the shop.
 * Both follow the model's properties and pass taps on; a tap on the tile opens the calendar panel
 * and claims nothing itself. Fill makes a tile and hands it to Drive. The tile and its
 * subscriptions are tied to the same owner, which is why the callbacks can hold plain references
 * to the view.
 */
#include "rewards/daily/daily_reward_entries.h"

#include "framework/events/ui_events.h"
#include "items/items_interfaces.h"
#include "player_services/ab_test_features.h"
#include "rewards/daily/daily_reward_panel.h"
#include "shop/offer_views/offer_views_events.h"
#include "tutorial_flags/tutorial_flags.h"
#include "ui/hud/hud_view.h"
#include "ui/widgets/ui_clock.h"
#include "utility/formatting/number_formatter.h"

namespace lw {

DailyRewardBubbleController::DailyRewardBubbleController(HudBubble& bubble, IDailyRewardModel& model,
                                                         IDisposer& disposer) {
  model.CanClaimReward().Subscribe(disposer, [&bubble](bool claimable) { bubble.SetVisible(claimable); });
  model.ShouldShowDailyRewardNotification().Subscribe(disposer,
                                                      [&bubble](bool shown) { bubble.SetNotification(shown); });
  bubble.Button().OnClick().Subscribe(disposer, [&model] { model.VisitDailyReward(); });
}

void DailyRewardShopSectionContent::Drive(DailyRewardShopView& view, const Node* tooltipBoundary, IDisposer& disposer) {
  IUiClock& clock = clocks_.GetClock(view.ClockParent, false, Ease::OutBounce, 0.36f);
  tutorial_.DailyRewardsEnabled().Subscribe(disposer, [&view](bool enabled) { view.SetActive(enabled); });
  // One value swaps the two sets of content. A locked button stays in view, and its taps then come
  // through the non-interactable stream merged below.
  model_.CanClaimReward().Subscribe(disposer, [&view](bool claimable) {
    view.Button.SetInteractable(claimable);
    view.RegularButtonContent.SetActive(claimable);
    view.ClaimedCheckMark.SetActive(!claimable);
    view.ClaimedButtonContent.SetActive(!claimable);
  });
  model_.NextRewardSecondsRemaining().Subscribe(disposer, [&view, &clock](std::int64_t seconds) {
    view.TimerText.SetText(NumberFormatter::ConvertTimeToLongString(static_cast<double>(seconds)));
    clock.Tick();
  });
  // The position moves on with the claim, so afterwards the picture already shows the next day's
  // item. The flag is an input too, because the item at a position depends on it.
  CombineLatest(model_.CyclePosition(), reduction_.IsSCReductionFeatureEnabled(), [this](int position, bool reduced) {
    return sprites_.GetDailyRewardConsumableSprite(provider_.GetConsumable(position).Id(), reduced);
  }).Subscribe(disposer, [&view](const std::string& sprite) { view.RewardImage.SetSprite(sprite); });
  // The position is read at the tap, not at the subscription, so the tooltip describes the item
  // that is current by then.
  view.RewardInfoButton.OnClick().Subscribe(disposer, [this, &view, tooltipBoundary] {
    bus_.Publish(
        ConsumableInfoButtonClickedEvent{.TooltipBoundaries = tooltipBoundary,
                                         .ArrowPosition = view.InfoPanelArrowParent.WorldPosition(),
                                         .Consumable = &provider_.GetConsumable(model_.CyclePosition().Value())});
  });
  // Interactable or not, a tap opens the calendar.
  Merge(view.Button.OnClick(), view.Button.OnClickNonInteractableAsObservable()).Subscribe(disposer, [this] {
    panels_.Create();
  });
}

Observable<bool> DailyRewardShopSectionContent::Fill(Node& section, Node& items, IDisposer& owner) {
  auto& view = Instantiate<DailyRewardShopView>("daily_reward/shop_entry", items);
  view.GetNode().DestroyWith(owner);
  // Index 0 puts the tile ahead of whatever the list already holds.
  view.GetNode().SetSiblingIndex(0);
  Drive(view, &section, owner);
  return Observable<bool>::Return(true);
}

}  // namespace lw
