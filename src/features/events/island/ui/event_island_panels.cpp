/*
 * Runs three panels around the end of an event: the offer shown when it is over, the confirmation
 * of buying extra time, and the notice that all objectives are done. The first two are linked by
 * an event: the offer publishes EventExtraTimeConfirmPurchaseEvent, the confirmation opens on it
 * and buys through the extra time service, and the extended end closes both. The third works
 * alone, driven by unlocked rewards and closing notifications. Constructors subscribe to what
 * opens a panel, while InitializeView wires the view's own buttons and values to the view's
 * disposer.
 */
#include "features/events/island/ui/event_island_panels.h"

#include "analytics/analytics_context.h"
#include "analytics/purchase_interaction.h"
#include "currency/super_cash.h"
#include "features/events/events_interfaces.h"
#include "features/events/island/event_island_interfaces.h"
#include "features/events/rewards/event_rewards_interfaces.h"
#include "items/items_events.h"
#include "localization/script_localization.h"
#include "map/drawers/map_drawer_view.h"
#include "map/model/mine_switch.h"
#include "mine/economy/mine_models.h"
#include "savegame/model/mine_records.h"
#include "utility/formatting/number_formatter.h"
#include "utility/text/format.h"
#include "utility/text/inline_sprites.h"

namespace lw {

namespace {

// A button without a Caption child, or whose child has no label, is left as it is.
void SetCaption(VtlButton& button, std::string text) {
  if (Node* caption = button.GetNode().Find("Caption"))
    if (auto* label = caption->Get<Label>()) label->SetText(std::move(text));
}

std::string Duration(int64_t seconds) {
  return NumberFormatter::ConvertTimeToStringInHoursOrLess(static_cast<double>(seconds));
}

}  // namespace

// --- The confirmation of an hour more -------------------------------------------------------------------------------

EventExtraTimePurchaseConfirmController::EventExtraTimePurchaseConfirmController(
    ViewMaker<EventExtraTimePurchaseConfirmView> createView, IEventIslandModel& island,
    ISuperCashInteractionService& funnel)
    : LegacyLazyPanelController(std::move(createView), ClosedView::Released), island_(island), funnel_(funnel) {
  Subscribe<EventExtraTimeConfirmPurchaseEvent>([this] { Open(); });
}

void EventExtraTimePurchaseConfirmController::Open() {
  OpenPanel();
  // Without a current event resource the funnel is not told of the opening, but the panel still
  // opens.
  if (const std::optional<EventMineResource> theme = island_.EventMineResource()) funnel_.ConfirmationOpened(*theme);
  const IEventExtraTimeService& extraTime = island_.EventExtraTimeService();
  const std::string duration = Duration(extraTime.ExtraTimeDuration());
  EventExtraTimePurchaseConfirmView& view = Panel();
  view.TimeText.SetText("+" + duration);
  view.PriceText.SetText(ScriptLocalization::EventExtraTimeConfirm(
      duration, "",
      Format("{0} {1}", InLineStringSpriteService::GetSuperCashIconInlineString(),
             NumberFormatter::MinifySuperCashValue(extraTime.ExtraTimePrice()))));
}

void EventExtraTimePurchaseConfirmController::InitializeView() {
  EventExtraTimePurchaseConfirmView& view = Panel();
  IDisposer& owner = ViewDisposer();
  view.PurchaseButton.OnClick().Subscribe(owner, [this] { island_.EventExtraTimeService().PurchaseExtraTime(); });
  // A bought hour restarts the end countdown: the confirmation has done its work.
  island_.RemainingFinishedSeconds().Subscribe(owner, [&view](int64_t left) {
    if (view.Visible() && left > 0) view.OnCloseButtonPressed();
  });
  view.CloseTapped().Subscribe(owner, [this] { funnel_.ConfirmationClosed(); });
}

// The back button closes the panel from here and not through the view's OnCloseTapped, so it has
// to report to the funnel itself.
void EventExtraTimePurchaseConfirmController::OnBackButtonPressed() {
  funnel_.ConfirmationClosed();
  ClosePanel();
}

// --- The end of the event -------------------------------------------------------------------------------------------

void EventExtraTimePurchaseConfirmView::OnCloseTapped() {
  // Listeners hear of the tap before the closing starts. EventMineEndedView only raises the
  // signal, because its controller may switch mines instead of closing.
  closeTapped_.OnNext();
  ClosePanelWithAnimation();
}

std::vector<std::type_index> EventMineEndedView::ParentViewTypes() const {
  return MapAndDrawerViewTypes();
}

// The two modes exclude each other: either the purchase button with the super cash balance, or the
// plain confirm button.
void EventMineEndedView::SetExtraTimeMode(bool on) {
  GetExtraTimeButton.GetNode().SetActive(on);
  SuperCashIndicator.SetActive(on);
  ConfirmButton.GetNode().SetActive(!on);
}

EventMineEndedController::EventMineEndedController(ViewMaker<EventMineEndedView> createView,
                                                   IMineSwitchService& switcher, IEventIslandModel& island,
                                                   IMineModelContainer& mines, IPremiumCurrencyProvider& superCash)
    : LegacyLazyPanelController(std::move(createView), ClosedView::Released),
      switcher_(switcher),
      island_(island),
      superCash_(superCash) {
  Subscribe<EndEventMineEvent>([this] { Open(); });
  // Inside the event mine, the end is told by the island's state, which knows of bought time; the server's flag does
  // not, and is stale just after the start.
  if (mines.SelectedMineModel().IsEventMine()) {
    // The states are reduced to running or not, so the panel opens on each change to not running.
    // Unlocked to Extendable opens it; Extendable to Reward stays true and opens nothing more; a
    // bought hour returns to Unlocked, and its end opens the panel again. Which mine is selected
    // is checked once, at construction.
    island_.CurrentState()
        .Select([](EventIslandState state) { return state != EventIslandState::Unlocked; })
        .DistinctUntilChanged()
        .IfTrue()
        .Subscribe(Disposer(), [this] { Open(); });
  }
}

void EventMineEndedController::Open() {
  // The texts and mode are chosen anew for each opening, before the panel shows, since rewards and
  // state may differ from the last time.
  SetupView();
  OpenPanel();
}

// Claimed rewards win over everything and bring the congratulation. Extra time is offered only if
// the tiers are not all unlocked, the service allows a purchase and the island is Extendable. All
// else points to the rewards on the map, so a player with AllUnlocked gets no offer even while the
// island is Extendable.
void EventMineEndedController::SetupView() {
  EventMineEndedView& view = Panel();
  const EventMineRewardState rewards = island_.RewardState();
  const IEventExtraTimeService& extraTime = island_.EventExtraTimeService();
  if (rewards == EventMineRewardState::Claimed) {
    view.SetExtraTimeMode(false);
    view.Message.SetText(ScriptLocalization::EventMineComplete());
  } else if (rewards != EventMineRewardState::AllUnlocked && extraTime.ExtraTimePurchaseAllowed() &&
             island_.CurrentState().Value() == EventIslandState::Extendable) {
    view.SetExtraTimeMode(true);
    view.Message.SetText(ScriptLocalization::EventEndedGetMoreTime());
    const std::string first =
        ScriptLocalization::EventExtraTimeContinueButton(Duration(extraTime.ExtraTimeDuration()), "");
    const std::string second = Format("{0} {1}", InLineStringSpriteService::GetSuperCashIconInlineString(),
                                      NumberFormatter::MinifyFormat(extraTime.ExtraTimePrice()));
    view.GetExtraTimeText.SetText(Format("{0}\n{1}", first, second));
  } else {
    view.SetExtraTimeMode(false);
    view.Message.SetText(ScriptLocalization::EventOverClaimRewardsOnMap());
  }
}

void EventMineEndedController::InitializeView() {
  EventMineEndedView& view = Panel();
  IDisposer& owner = ViewDisposer();
  island_.RemainingFinishedSeconds().Subscribe(owner, [this, &view](int64_t left) {
    if (view.Visible() && left > 0 && island_.EventMineEntered()) view.OnCloseButtonPressed();
  });
  // Confirm, the close tap and the back button all end in OnCloseButton, so each of them dismisses
  // the offer and leaves the event mine if it is selected.
  view.ConfirmButton.OnClick().Subscribe(owner, [this] { OnCloseButton(); });
  view.CloseTapped().Subscribe(owner, [this] { OnCloseButton(); });
  view.GetExtraTimeButton.OnClick().Subscribe(owner, [this] {
    const IEventExtraTimeService& extraTime = island_.EventExtraTimeService();
    // With enough super cash this only asks for confirmation; nothing is bought here. This panel
    // stays open beneath the next one, because ShouldCloseOnOtherPanelOpened returns false.
    if (extraTime.EnoughSuperCashForExtraEventTime()) {
      Publish(EventExtraTimeConfirmPurchaseEvent{});
    } else {
      Publish(OpenNotEnoughSuperCashPanelEvent{extraTime.ExtraTimePrice(), std::nullopt});
    }
  });
  // After an extension the view closes directly, not through OnCloseButton: the offer is not
  // marked as dismissed and the player stays in the mine.
  OnEvent<EventEndTimeExtendedEvent>().Subscribe(owner, [&view] { view.ClosePanelWithAnimation(); });
  superCash_.SuperCash().Subscribe(owner, [&view](double balance) {
    view.SuperCashAmount.SetText(NumberFormatter::MinifySuperCash(balance, false));
  });
}

void EventMineEndedController::OnCloseButton() {
  // The dismissal is recorded first, so it holds on both ways out: the switch to the coal mine,
  // taken when the event mine is selected, and the plain close, which also covers a missing
  // savegame.
  island_.EventExtraTimeService().SetExtraTimeOfferDismissed(true);
  const std::shared_ptr<MineSavegame> eventMine = island_.EventMineSavegame();
  if (eventMine && eventMine->Selected) {
    switcher_.SwitchTo(MineResource::Coal, true);
    return;
  }
  Panel().ClosePanelWithAnimation();
}

// --- All objectives done --------------------------------------------------------------------------------------------

EventMineObjectivesCompletedPanelController::EventMineObjectivesCompletedPanelController(
    ViewMaker<MineObjectivesCompletedPanelView> createView, IEventIslandModel& island)
    : LegacyLazyPanelController(std::move(createView), ClosedView::Released), island_(island) {
  Subscribe<EventRewardUnlockedEvent>([this] {
    const IEventRewardModelContainer* rewards = island_.EventRewards().Value();
    // Unlocking the last tier only arms the panel; the closing notification opens it. A
    // notification for an earlier tier closes with waiting_ still false and does nothing.
    if (!opened_ && rewards && rewards->AllRewardsUnlocked()) waiting_ = true;
  });
  // The tier's own notification comes first.
  ForPanel<EventRewardNotificationView>(OnEvent<ClosePanelEvent>()).Subscribe(Disposer(), [this](auto*) {
    if (waiting_ && !opened_) Open();
  });
}

void EventMineObjectivesCompletedPanelController::Open() {
  // This flag is not reset, so a controller shows its panel at most once, even if more rewards
  // unlock later.
  opened_ = true;
  waiting_ = false;
  MineObjectivesCompletedPanelView& view = Panel();
  view.Message.SetText(Format("{0}\n\n{1}", ScriptLocalization::Get("AllObjectivesCompleted"),
                              ScriptLocalization::Get("EndMineToClaimRewards")));
  SetCaption(view.EndMineButton, ScriptLocalization::ClaimRewards());
  SetCaption(view.ContinueButton, ScriptLocalization::ClaimRewardsLater());
  OpenPanel();
}

void EventMineObjectivesCompletedPanelController::InitializeView() {
  MineObjectivesCompletedPanelView& view = Panel();
  view.EndMineTutorialArrow.SetActive(false);
  view.EndMineButton.OnClick().Subscribe(ViewDisposer(), [this, &view] {
    // The rewards are collected before the event goes out, because the event carries the list that
    // the collection returns.
    const std::vector<EventReward> collected = island_.CollectRewardsIfNotAlreadyCollected(false);
    Publish(CollectEventRewardsEvent{collected});
    view.ClosePanelWithAnimation();
  });
  // Claiming later only closes the panel and collects nothing; the rewards stay with the island
  // model.
  view.ContinueButton.OnClick().Subscribe(ViewDisposer(), [&view] { view.ClosePanelWithAnimation(); });
}

}  // namespace lw
