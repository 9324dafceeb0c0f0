/*
 * Keeps one state property in step with the stored event by computing it anew from RuleState, not
 * by stepping from one state to the next. A changed event, a resumed application, mine progress or
 * a countdown at zero leads through AdjustTimers, StartEvent or UpdateState to state_. The
 * subscription to state_ then starts the countdown which that state needs. Reward tiers are made
 * with rewardsLife_, which is cleared before the tiers of another event are created.
 */
#include "features/events/island/event_island_model.h"

#include <algorithm>

#include "domain/cash_type.h"
#include "domain/mine_identifier.h"
#include "engine/clock/clock.h"
#include "features/events/event_mines_state.h"
#include "features/events/events_interfaces.h"
#include "features/events/island/event_island_state.h"
#include "features/events/rewards/event_rewards_interfaces.h"
#include "framework/events/dispatcher.h"
#include "map/model/map_model.h"
#include "mine/economy/economy_events.h"
#include "mine/economy/mine_models.h"
#include "mine/production/tier/tier_events.h"
#include "savegame/model/mine_records.h"
#include "savegame/model/player_records.h"

namespace lw {

EventIslandModel::EventIslandModel(IEventMineService& events, IEventRewardContainerFactory& rewards,
                                   IEventExtraTimeService& extraTime, const EventExtraTimeConfig& config,
                                   const IMineIdentifierData& identity, RecordList<MineSavegame>& mines,
                                   ResourcesSavegame& resources, MapModel& map, IDispatcher& dispatcher)
    : events_(events),
      rewardFactory_(rewards),
      extraTime_(extraTime),
      config_(config),
      identity_(identity),
      mines_(mines),
      resources_(resources),
      map_(map),
      startCountdown_(Disposer(), [this] { StartEvent(); }),
      endCountdown_(Disposer(), [this] { UpdateState(); }) {
  // Both sources are needed: entry depends on the state and on the event's server flag, and that
  // flag can change while the state stays the same.
  MergeAsUnit(events_.Changed(), state_)
      .Select([this](Unit) { return CanStartEvent(); })
      .Subscribe(Disposer(), [this](bool canEnter) { canEnter_.Set(canEnter); });

  // The tiers are made before the change subscription below, so that a later change of this same
  // event finds its id in rewards_ and does not build them again.
  if (IEventDataModel* event = EventDataModel()) {
    rewards_.Set(&rewardFactory_.Create(
        *event, [event](bool collected) { event->CollectRewards(collected); }, rewardsLife_));
  }

  events_.Changed().Subscribe(Disposer(), [this](IEventDataModel* changed) { SavegameChanged(changed); });
  SubscribeToProgress(dispatcher);
  // Subscribed before UpdateState, so that the first computed state already starts its countdown.
  state_.Subscribe(Disposer(), [this](EventIslandState state) { HandleStateChange(state); });
  UpdateState();
  UpdateEventExtraTimeModel(EventDataModel());
  Subscribe<EventRewardUnlockedEvent>(
      [this](const EventRewardUnlockedEvent& unlocked) { UpdateUnlockedRewardsSavegame(unlocked); });
  // Ends the tiers' lifetime and the properties together with this model.
  Disposer().Add(Disposable([this] {
    rewardsLife_.Dispose();
    state_.Dispose();
    canEnter_.Dispose();
    rewards_.Dispose();
  }));
}

void EventIslandModel::SubscribeToProgress(IDispatcher& dispatcher) {
  // Each of these may open event mines, start the event or end it.
  const auto adjust = [this] { AdjustTimers(); };
  // The clock runs on while the application is paused, so both countdowns are measured again on
  // return.
  dispatcher.OnApplicationPauseLeave().Subscribe(Disposer(), adjust);
  OnEvent<TierNewCorridorUnlockedEvent>()
      .Where([this](const TierNewCorridorUnlockedEvent& built) {
        return identity_.IsCoalMine(built.MineId) && built.UnlockedTier == 5;
      })
      .Subscribe(Disposer(), adjust);
  OnEvent<OnPrestigeEvent>()
      .Where([this](const OnPrestigeEvent& prestige) {
        return identity_.IsCoalMine(prestige.MineNumber) && prestige.PrestigeCount > 0;
      })
      .Subscribe(Disposer(), adjust);
  // The timer's own callback only recomputes the state. This one also measures both countdowns
  // again, so an end that has moved gets a running countdown.
  endCountdown_.TimeLeftSeconds().Where([](int64_t left) { return left < 1; }).Subscribe(Disposer(), adjust);
}

// Reads the event, the mines and the clock on each call and stores nothing; state_ changes only
// when a caller sets the result.
EventIslandState EventIslandModel::RuleState() const {
  return EventIslandStateOf(EventDataModel(), EventMinesState::EventMinesAreUnlocked(identity_, mines_),
                            Clock::UtcNow(), config_.HoursForExtraTimePurchase);
}

void EventIslandModel::AdjustTimers() {
  // Restarting the end countdown passes through 0, which asks for this again.
  if (adjusting_) return;
  adjusting_ = true;
  const DateTime now = Clock::UtcNow();
  const IEventDataModel* event = EventDataModel();
  // Without an event both countdowns are started with 0, and a time already past gives 0 as well.
  startCountdown_.Start(event ? SecondsUntil(now, event->StartTime()) : 0);
  endCountdown_.Start(event ? SecondsUntil(now, event->EndTime()) : 0);
  adjusting_ = false;
  // Comes after both countdowns are measured and the flag is down, because a changed state runs
  // HandleStateChange, which starts a countdown itself.
  UpdateState();
}

// The service hears of the start before the state is computed, so RuleState sees whatever that
// call changed in the event.
void EventIslandModel::StartEvent() {
  events_.OnEventStartCountdownReachesZero();
  UpdateState();
  // The countdown may end on the very tick of the start, which still counts as before it.
  const IEventDataModel* event = EventDataModel();
  // If the clock reads exactly the start time, the rule still says Locked and SecondsUntil gives
  // 0. The minimum of 1 makes the countdown run for another second and call this method again,
  // instead of leaving the island locked.
  if (event && state_.Value() == EventIslandState::Locked)
    startCountdown_.Start(std::max<int64_t>(1, SecondsUntil(Clock::UtcNow(), event->StartTime())));
}

// Only Locked and Unlocked have a moment to wait for. When bought time turns an ended event back
// to Unlocked, this starts the end countdown towards the new end.
void EventIslandModel::HandleStateChange(EventIslandState state) {
  const IEventDataModel* event = EventDataModel();
  if (!event) return;
  const DateTime now = Clock::UtcNow();
  if (state == EventIslandState::Locked) startCountdown_.Start(SecondsUntil(now, event->StartTime()));
  if (state == EventIslandState::Unlocked) endCountdown_.Start(SecondsUntil(now, event->EndTime()));
}

void EventIslandModel::SavegameChanged(IEventDataModel* changed) {
  // News of an event other than the current one is dropped, so it cannot replace the current
  // event's tiers.
  if (!changed || changed != EventDataModel()) return;
  AdjustTimers();
  const IEventRewardModelContainer* current = rewards_.Value();
  // For the same event the container stays, so pointers handed out through EventRewards remain the
  // current ones; only another id goes on to new tiers and a new extra-time setup.
  if (current && current->EventId() == changed->EventID()) return;
  UpdateEventRewards(*changed);
  UpdateEventExtraTimeModel(changed);
}

void EventIslandModel::UpdateEventRewards(IEventDataModel& event) {
  // The factory sets the event's reward rotation before it makes the tiers, so they show and pay that rotation's items.
  rewardsLife_.Clear();
  IEventRewardModelContainer& container = rewardFactory_.Create(
      event, [model = &event](bool collected) { model->CollectRewards(collected); }, rewardsLife_);
  rewards_.Set(&container);
  // The total must be stored before RuleState runs, since the rule compares it with the unlocked
  // count: after the end, 8 of 8 gives Reward, while 8 of 10 may give Extendable.
  event.SetTotalRewards(container.TotalRewards());
  // Forced because the new event may have the same state as the old one, such as Locked after
  // Locked. Followers must still hear of it, and HandleStateChange must start the countdown for
  // the new times. By now rewards_ holds the new tiers.
  state_.SetValueAndForceNotify(RuleState());
}

void EventIslandModel::UpdateEventExtraTimeModel(IEventDataModel* event) {
  // The same event model serves in both roles; null is passed on for no event.
  extraTime_.SetupWithEventData(event, event);
}

// Copies the container's progress into the event, where the state rule and RewardState read the
// unlocked count.
void EventIslandModel::UpdateUnlockedRewardsSavegame(const EventRewardUnlockedEvent& unlocked) {
  IEventDataModel* event = EventDataModel();
  const IEventRewardModelContainer* container = rewards_.Value();
  if (!event || !container) return;
  event->UpdateUnlockedRewards(container->UnlockedRewards(), container->HighestUnlockedRewardTier(), unlocked.Badge);
}

bool EventIslandModel::CanStartEvent() const {
  const IEventDataModel* event = EventDataModel();
  // Asks the state last set, not the rule, so the answer agrees with what followers of
  // CurrentState were told.
  return state_.Value() == EventIslandState::Unlocked && event && event->ActiveOnServer();
}

bool EventIslandModel::EventMineEntered() const {
  const IEventDataModel* event = EventDataModel();
  return event && event->EventMineEntered();
}

bool EventIslandModel::IsInsideEventMine() const {
  return map_.SelectedMine().IsEventMine();
}

EventMineRewardState EventIslandModel::RewardState() const {
  const IEventDataModel* event = EventDataModel();
  if (!event) return EventMineRewardState::NoRewards;
  // Collected rewards win over the checks below, so a fully unlocked event that has been paid out
  // is Claimed and not AllUnlocked.
  if (event->RewardsCollected()) return EventMineRewardState::Claimed;
  const IEventRewardModelContainer* container = rewards_.Value();
  // A badge numbered above Silver counts as everything unlocked. Without a container the unlocked
  // count alone decides, which can give no more than SomeUnlocked.
  if (container && static_cast<int>(container->CurrentBadge()) > static_cast<int>(EventBadgeType::Silver))
    return EventMineRewardState::AllUnlocked;
  return event->UnlockedRewards() > 0 ? EventMineRewardState::SomeUnlocked : EventMineRewardState::NoRewards;
}

std::optional<lw::EventMineResource> EventIslandModel::EventMineResource() const {
  const IEventDataModel* event = EventDataModel();
  return event ? std::optional(event->EventMineResource()) : std::nullopt;
}

IEventDataModel* EventIslandModel::EventDataModel() const {
  return events_.CurrentEvent();
}

std::shared_ptr<MineSavegame> EventIslandModel::EventMineSavegame() const {
  const auto found =
      std::ranges::find_if(mines_, [this](const auto& mine) { return identity_.IsEventMine(mine->MineNumber); });
  return found == mines_.end() ? nullptr : *found;
}

void EventIslandModel::EnterEventMine() {
  IEventDataModel* event = EventDataModel();
  // The flag is kept in the event, so a second entry finds it set and keeps the mine. The records
  // are reset before the map opens the mine, which therefore starts from the fresh ones.
  if (event && !event->EventMineEntered()) {
    RemoveExistingEventMineSavegame();
    event->SetEventMineEntered(true);
  }
  map_.EnterEventMine();
}

void EventIslandModel::RemoveExistingEventMineSavegame() {
  // The first entry of a new event starts from a fresh mine with the starting cash.
  auto& cash = resources_.MineCashSavegames;
  const auto eventCash =
      std::ranges::find_if(cash, [](const auto& record) { return record->CashId == CashType::Event; });
  // Puts a new record with 10 event cash in the old one's place; if there is no event cash record,
  // none is added.
  if (eventCash != cash.end()) *eventCash = std::make_shared<MineCashSavegame>(MineCashSavegame{CashType::Event, 10});
  const auto mine =
      std::ranges::find_if(mines_, [this](const auto& record) { return identity_.IsEventMine(record->MineNumber); });
  // After this EventMineSavegame finds no event mine until a new record is added, provided the
  // list held just one.
  if (mine != mines_.end()) mines_.erase(mine);
}

std::vector<EventReward> EventIslandModel::CollectRewardsIfNotAlreadyCollected(bool immediately) {
  IEventRewardModelContainer* container = rewards_.Value();
  return container ? container->CollectRewardsIfNotAlreadyCollected(immediately) : std::vector<EventReward>{};
}

}  // namespace lw
