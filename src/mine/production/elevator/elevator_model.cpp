/*
 * Runs the elevator's trip as a timed state machine on top of its saved record. StartCycle enters
 * a state and starts the timer for as long as that state should last; when the time is up,
 * HandleState does the state's work and names the next state, which goes back into StartCycle
 * until WaitingOnTop starts no timer. Changes of state_ and tier_ reach the record through
 * subscriptions, while the load is written there directly. The delay is worked out on entering a
 * state, but ore and tier move only when it ends.
 */
#include "mine/production/elevator/elevator_model.h"

#include <algorithm>

#include "engine/core/errors.h"
#include "framework/events/game_events.h"
#include "managers/area/manager_events.h"
#include "mine/bonus/bonus_tree.h"
#include "mine/economy/cash_model.h"
#include "mine/economy/throughput.h"
#include "mine/production/corridor/corridor_model.h"
#include "mine/production/corridor/corridor_registry.h"
#include "mine/production/elevator/elevator_events.h"
#include "mine/production/ground/ground_model.h"
#include "mine/production/tier/tier_events.h"
#include "savegame/model/mine_records.h"
#include "utility/collections/comparers.h"
#include "utility/logging/logger.h"

namespace lw {

ElevatorModel::ElevatorModel(const AreaServices& services, const IElevatorData& data, ElevatorLevelingModel& leveling,
                             ICorridorProvider& corridors, INumberOfCorridorsProvider& corridorCount,
                             GroundModel& ground)
    : LoadingHandler(DefaultLoadingHandler()),
      record_(services.Mine.Elevator),
      leveling_(leveling),
      corridors_(corridors),
      ground_(ground),
      capacity_(Disposer(), leveling.Level(), services.Bonuses.At(BonusNodeType::CompleteElevatorCapacityBonus),
                [&data](int level) { return data.Capacity(level); }),
      speed_(Disposer(), leveling.Level(), services.Bonuses.At(BonusNodeType::CompleteElevatorMovementSpeedBonus),
             [&data](int level) { return data.SpeedInTiersPerSecond(level); }),
      loadingPerSecond_(Disposer(), leveling.Level(),
                        services.Bonuses.At(BonusNodeType::CompleteElevatorLoadingSpeedBonus),
                        [&data](int level) { return data.LoadingPerSecond(level); }),
      transportPerSecond_(
          Disposer(), leveling.Level(), {&capacity_, &loadingPerSecond_, &speed_},
          [this, count = corridorCount.CorridorCount()](int level) {
            // The number of shafts is not among the listed stats, so it is read here and handed
            // over separately as a signal. The three stats used must be built before this one,
            // which the order of the members ensures.
            return ElevatorTransportPerSecond(capacity_.ValueAtLevel(level), loadingPerSecond_.ValueAtLevel(level),
                                              speed_.ValueAtLevel(level), count.Value());
          },
          corridorCount.CorridorCount().AsUnit()) {
  // Must come before tier_ takes its value from the record, or the trip would start with the
  // uncorrected tier.
  CleanElevatorState();
  tier_.Set(record_.CurrentTier);
  tier_.Subscribe(Disposer(), [this](int tier) { record_.CurrentTier = tier; });
  // Without the skip, the initial WaitingOnTop would overwrite the stored state on subscribing,
  // and InitializeState would find no trip to resume.
  state_.SkipLatestValueOnSubscribe().Subscribe(Disposer(), [this](ElevatorState state) { StoreState(state); });

  Subscribe<GameSceneInitializedEvent>([this] { InitializeState(); });
  Publish(ElevatorModelCreatedEvent{this});
}

// A stored tier of 5 with 3 shafts becomes 3. A descent from the last shaft has no next one to
// reach, so it turns into Loading, which by default takes what is there and then leads up.
void ElevatorModel::CleanElevatorState() {
  const int count = corridors_.CorridorCount();
  record_.CurrentTier = std::clamp(record_.CurrentTier, 0, count);
  if (record_.ElevatorState == ElevatorState::OnWayDown && record_.CurrentTier == count)
    record_.ElevatorState = ElevatorState::Loading;
}

// A trip that a manager has started in the meantime runs already.
void ElevatorModel::InitializeState() {
  if (State() != state_.Value()) StartCycle(State());
}

int ElevatorModel::Id() const {
  return record_.Id;
}

bool ElevatorModel::CanBeMoved() const {
  return ModelCanBeClicked() && corridors_.CorridorCount() > 0;
}

void ElevatorModel::StartMoving() {
  if (CanBeMoved()) return StartCycle(ElevatorState::OnWayDown);
  QORLogger::Error(
      "Can't start moving elevator, because it isn't waiting on top or no corridor is built. State is: {0}. "
      "CorridorCount Is: {1}",
      State(), corridors_.CorridorCount());
}

void ElevatorModel::PerformClick() {
  Publish(ElevatorManagerClickedEvent{});
}

// Reads the record and not state_. Until InitializeState has run, a stored trip shows only here,
// so CanBeMoved already refuses to start another one on top of it.
ElevatorState ElevatorModel::State() const {
  return record_.ElevatorState;
}

// Compares with the record, not with the previous value of state_. A resumed trip therefore finds
// its own state stored already and publishes nothing, except that Loading gives the reloading
// event. HandleState moves the tier before the state is set, so the event carries the new tier.
void ElevatorModel::StoreState(ElevatorState state) {
  if (std::exchange(record_.ElevatorState, state) != state) {
    Publish(ElevatorStateChangedEvent{state, CurrentTier()});
  } else if (state == ElevatorState::Loading) {
    Publish(ElevatorReloadingEvent{});
  }
}

CorridorModel* ElevatorModel::CurrentCorridor() const {
  return corridors_.GetCorridor(CurrentTier());
}

bool ElevatorModel::IsOnBottomCorridor() const {
  return CurrentTier() == corridors_.CorridorCount();
}

int ElevatorModel::Position() const {
  return State() == ElevatorState::OnWayUp || State() == ElevatorState::Loading ? CurrentTier() : 0;
}

double ElevatorModel::CurrentGoldLoaded() const {
  return record_.CurrentGoldLoaded;
}

void ElevatorModel::SetCurrentGoldLoaded(double load) {
  if (DoubleComparer::AlmostEqual(CurrentGoldLoaded(), load)) return;
  record_.CurrentGoldLoaded = MoneyCap::Cap(load);
  Publish(ElevatorCurrentGoldLoadedChangedEvent{CurrentGoldLoaded()});
}

// Summing up partial loads can end a rounding error short of the capacity, so almost equal counts
// as full. The load can also lie above the capacity if that falls during a trip.
bool ElevatorModel::IsCapacityReached() const {
  const double capacity = capacity_.CurrentValue().Value();
  return CurrentGoldLoaded() > capacity || DoubleComparer::AlmostEqual(CurrentGoldLoaded(), capacity);
}

// With a capacity of 100, a load of 70 and 50 in the shaft, the result is 30. It is 0 without a
// shaft, for an empty shaft, and when the load exceeds the capacity and the difference turns
// negative.
double ElevatorModel::AmountToLoadFromCurrentCorridor() const {
  const CorridorModel* corridor = CurrentCorridor();
  if (!corridor) return 0;
  const double amount = std::min(corridor->Gold(), capacity_.CurrentValue().Value() - CurrentGoldLoaded());
  return amount > 0 && AmountToLoadIsRelevant(amount) ? amount : 0;
}

// Call it only where CurrentCorridor is not null. Next to a huge load, a tiny amount can vanish in
// a double's rounding; if it changed neither side, loading would repeat without end.
bool ElevatorModel::AmountToLoadIsRelevant(double amount) const {
  return DoubleComparer::WillChangeAfterAdding(CurrentGoldLoaded(), amount) ||
         DoubleComparer::WillChangeAfterSubtracting(CurrentCorridor()->Gold(), amount);
}

Callback<ElevatorState()> ElevatorModel::DefaultLoadingHandler() {
  return [this] { return DefaultHandleLoading(); };
}

void ElevatorModel::StartCycle(ElevatorState state) {
  state_.Set(state);
  if (state != ElevatorState::WaitingOnTop) timer_.Start(GetStateDelayTime(state));
}

ElevatorState ElevatorModel::HandleState(ElevatorState expired) {
  switch (expired) {
    case ElevatorState::OnWayDown:
      // Keeps the tier within the shafts even if a replaced loading handler sends the cabin down
      // from the last one.
      if (!IsOnBottomCorridor()) tier_.Set(CurrentTier() + 1);
      return ElevatorState::Loading;
    case ElevatorState::Loading:
      // A copy, because the handler may replace itself.
      return Callback<ElevatorState()>(LoadingHandler)();
    case ElevatorState::OnWayUp: tier_.Set(0); return ElevatorState::UnloadingOnTop;
    case ElevatorState::UnloadingOnTop:
      // The ground is credited before the load is cleared, because the sum reads the load.
      ground_.SetGoldStored(ground_.GoldStored() + CurrentGoldLoaded());
      SetCurrentGoldLoaded(0);
      return ElevatorState::WaitingOnTop;
    default: throw ArgumentError(Format("Can't handle state: {0}", expired));
  }
}

// The amount is read anew: miners may have brought more while the period ran. It stays until a period finds nothing.
ElevatorState ElevatorModel::DefaultHandleLoading() {
  // Needed before the amount is looked at: a full cabin has nothing to load either, and would
  // otherwise go on down to the next shaft.
  if (IsCapacityReached()) return ElevatorState::OnWayUp;
  const double amount = AmountToLoadFromCurrentCorridor();
  if (amount <= 0) return IsOnBottomCorridor() ? ElevatorState::OnWayUp : ElevatorState::OnWayDown;

  // The same amount is added here and taken from the shaft below. Asking for it again in between
  // would give a smaller one, as the load has grown.
  SetCurrentGoldLoaded(CurrentGoldLoaded() + amount);
  CorridorModel& corridor = *CurrentCorridor();
  corridor.SetGold(corridor.Gold() - amount);
  return ElevatorState::Loading;
}

// The way down is timed tier by tier, the way up in one go: at 0.5 tiers per second, a tier takes
// 2 seconds and the ride up from tier 3 takes 6. That works because the tier stays at the shaft of
// departure until the ride ends. Loading with nothing to take lasts 0 seconds.
double ElevatorModel::GetStateDelayTime(ElevatorState entered) const {
  switch (entered) {
    case ElevatorState::OnWayDown: return SecondsToDriveOneTier();
    case ElevatorState::OnWayUp: return CurrentTier() * SecondsToDriveOneTier();
    case ElevatorState::Loading: return SecondsTillLoadingCompletedFromCurrentCorridor();
    case ElevatorState::UnloadingOnTop: return SecondsTillUnloadingCompleted();
    default: throw ArgumentError(Format("Can't get delay time for state: {0}", entered));
  }
}

}  // namespace lw
