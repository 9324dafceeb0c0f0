/*
 * Shows the calendar as a panel with one preview for each day, and the popups that follow a claim.
 * The controller builds the previews and binds the collect button and each preview's button to the
 * model's one collect command, while the video button goes through the model's rewarded video.
 * Nothing here grants an item: a claim comes back as DailyRewardClaimedSuccessfulEvent, on which
 * the panel closes and the feedback controller shows its popups. The previews redraw themselves
 * when the claim, the position or the item flag changes.
 */
#include "rewards/daily/daily_reward_panel.h"

#include "ads/rewarded_video.h"
#include "engine/container/container.h"
#include "engine/core/numeric.h"
#include "framework/events/ui_events.h"
#include "items/consumables/consumable_texts.h"
#include "items/items_interfaces.h"
#include "localization/script_localization.h"
#include "player_services/ab_test_features.h"
#include "rewards/rewards_events.h"
#include "shop/offer_views/offer_views_events.h"
#include "ui/feedback/generic_feedback.h"
#include "ui/widgets/ui_clock.h"
#include "utility/formatting/number_formatter.h"

namespace lw {

void DailyRewardPreviewView::Show(int day, const std::string& sprite, const std::string& amount, bool big,
                                  std::optional<ChestType> chest) {
  picture_.SetSprite(sprite);
  amount_.SetText(amount);
  day_.SetText(ScriptLocalization::DayNumber(day));
  // False as well when the day holds no chest, since an empty optional never equals a value.
  const bool legendary = chest == ChestType::Legendary;
  // The milestones of each week, and every other big day, have colours of their own.
  const bool milestone = day == 7 || day == 14 || day == 21;
  // A milestone wins over a big day: day 14 gives "week-2" even if its row is marked big. A
  // legendary chest has its colour only on a big day that is no milestone.
  const std::string colour = milestone ? Format("week-{0}", day / 7)
                             : big     ? (legendary ? "legendary" : "big")
                                       : "plain";
  // Kept for SetState, which paints the background; a call to Show therefore needs a SetState
  // after it before the new colour is seen.
  plain_ = Data().Colour(colour);
  bigBackground_.GetNode().SetActive(big && chest.has_value());
  bigBackground_.SetSprite(Data().Text(legendary ? "legendary-back" : "epic-back"));
  rewardDescription_.GetNode().SetActive(legendary);
  rewardDescription_.SetText(legendary ? ScriptLocalization::Get("ChestTypeLegendary") : std::string());
  // The name takes the amount's place.
  amount_.GetNode().SetActive(!legendary);
}

void DailyRewardPreviewView::SetState(DailyRewardPreviewState state) {
  const bool current =
      state == DailyRewardPreviewState::CurrentLocked || state == DailyRewardPreviewState::CurrentUnlock;
  collected_.SetActive(state == DailyRewardPreviewState::Collected);
  highlight_.SetActive(current);
  background_.SetColor(current ? Data().Colour("active") : plain_);
  // The current day while locked is highlighted but cannot be pressed. Presses on such a disabled
  // button arrive on a stream of their own, which AddPreview uses for the tooltip.
  Unlock.SetInteractable(state == DailyRewardPreviewState::CurrentUnlock);
}

DailyRewardFeedbackController::DailyRewardFeedbackController(IConsumableItemModelPool& items,
                                                             IGenericFeedbackFactory& popups, IEventBus& bus,
                                                             IDisposer& disposer) {
  bus.OnEvent<DailyRewardClaimedSuccessfulEvent>().Subscribe(
      disposer, [&items, &popups](const DailyRewardClaimedSuccessfulEvent& claimed) {
        IConsumableItem* entry = items.GetConsumableItem(claimed.ConsumableId);
        if (!entry) return;
        IConsumable& item = entry->Consumable();
        // The amount of a single grant, rounded down to a whole number for the popup.
        const int amount = FloorToInt(ConsumableTexts::GetGenericAmount(item, 1));
        // A doubled claim shows two popups with the single amount each, matching the two grants:
        // 50 doubled shows 50 twice, not 100 once.
        for (int popup = 0; popup < (claimed.IsDouble ? 2 : 1); ++popup) {
          popups.ShowFeedbackForConsumable(item, ScriptLocalization::Get("Daily Reward"), amount, true);
        }
      });
}

DailyRewardController::DailyRewardController(DailyRewardView& view, IDailyRewardModel& model,
                                             IDailyRewardConsumableProvider& provider, IDailyRewardData& data,
                                             ISuperCashReductionAbTestFeature& reduction,
                                             IConsumableSpriteService& sprites, IUiClockPool& clocks,
                                             IRewardedVideoService& videos, IEventBus& bus, IDisposer& disposer)
    : view_(view),
      model_(model),
      provider_(provider),
      data_(data),
      reduction_(reduction),
      sprites_(sprites),
      disposer_(disposer) {
  CloseOnBackButton(disposer, view);
  // Days count from 1, as the calendar's positions do, so the day can serve as the position in
  // every lookup of its preview.
  for (int day = 1; day <= data.MaxCycleIndex(); ++day) AddPreview(day);

  IUiClock& clock = clocks.GetClock(view.ClockParent, false, Ease::OutBounce, 0.36f);
  // The button stays disabled while it shows the time, so its release is listened to below instead
  // of a click, and answered with a banner.
  view.RemainingTimeButton.SetInteractable(false);
  model.NextRewardSecondsRemaining().Subscribe(disposer, [&view, &clock](std::int64_t seconds) {
    clock.Tick();
    view.RemainingTimeText.SetText(NumberFormatter::ConvertTimeToLongString(static_cast<double>(seconds)));
  });
  view.RemainingTimeButton.On(ButtonEvent::Kind::Up, false).Subscribe(disposer, [&bus] {
    bus.Publish(OpenTextBannerEvent{ScriptLocalization::Get("DailyRewardAlreadyCollected")});
  });

  view.VideoButton.SetRewardText(
      Format("{0} {1}", ScriptLocalization::Get("Collect"), NumberFormatter::Factor(VideoMultiplicationFactor)));
  BindTo(disposer, model.CollectRewardCommand(), view.CollectTodaysReward);
  // One of the two groups is shown at a time: the collect buttons while a claim is open, the
  // remaining time otherwise.
  model.CanClaimReward().Subscribe(disposer, [&view](bool claimable) {
    view.CollectButtons.SetActive(claimable);
    view.RemainingTime.SetActive(!claimable);
  });
  BindVideoButton(disposer, videos.VideoState(), view.VideoButton, {.Ready = [this] { model_.ShowRewardVideo(); }});

  // Both the plain and the doubled claim publish this event, so closing on it covers the collect
  // button, the previews and the video.
  bus.OnEvent<DailyRewardClaimedSuccessfulEvent>().Subscribe(disposer, [&view] { view.ClosePanelWithAnimation(); });
}

void DailyRewardController::AddPreview(int day) {
  auto& preview = Instantiate<DailyRewardPreviewView>("daily_reward/day", view_.Previews);
  preview.GetNode().DestroyWith(disposer_);
  // The flag can change the day's item, and with it the picture, the amount and the chest, so the
  // whole preview is filled again. The callbacks hold a reference to the preview, which is tied to
  // the same disposer as they are.
  reduction_.IsSCReductionFeatureEnabled().Subscribe(disposer_, [this, &preview, day](bool reduced) {
    const IConsumable& item = provider_.GetConsumable(day);
    std::optional<ChestType> chest;
    // The cast gives null for an item that is not a chest, and the optional then stays empty.
    if (const auto* chestItem = dynamic_cast<const IChestConsumable*>(&item)) {
      chest = static_cast<ChestType>(chestItem->ChestType());
    }
    preview.Show(day, sprites_.GetDailyRewardConsumableSprite(item.Id(), reduced),
                 ConsumableTexts::GetCalendarText(item), data_.IsSpecialReward(day), chest);
    // Must follow Show, which may have changed the plain colour that SetState paints with.
    preview.SetState(model_.GetPreviewState(day));
  });
  BindTo(disposer_, model_.CollectRewardCommand(), preview.Unlock);
  // A claim changes both values in turn. When day 4 is claimed, it first becomes CurrentLocked,
  // and Collected once the position is 5; day 5 goes from Future to CurrentLocked. Listening to
  // one value alone would leave a preview in an old state.
  MergeAsUnit(model_.CanClaimReward(), model_.CyclePosition()).Subscribe(disposer_, [this, &preview, day] {
    preview.SetState(model_.GetPreviewState(day));
  });
  // A day to come tells what it brings.
  preview.Unlock.OnPointerUpNonInteractableAsObservable().Subscribe(disposer_, [this, &preview, day] {
    // The state is asked for at the tap, since a day that was to come may have become current
    // while the panel was open.
    if (model_.GetPreviewState(day) != DailyRewardPreviewState::Future) return;
    GlobalBus().Publish(ConsumableInfoButtonClickedEvent{.TooltipBoundaries = &view_.TooltipBoundary,
                                                         .ArrowPosition = preview.TooltipArrowRoot.WorldPosition(),
                                                         .Consumable = &provider_.GetConsumable(day)});
  });
}

void DailyRewardPanelInstaller::Install(Container& context) {
  // Creating the controller is all the panel needs: its constructor builds the previews and makes
  // the subscriptions.
  context.Create<DailyRewardController>();
}

}  // namespace lw
