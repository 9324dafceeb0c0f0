#pragma once

#include "domain/mine_states.h"
#include "managers/area/manageable_model.h"
#include "mine/economy/stats.h"
#include "mine/production/elevator/elevator_level.h"
#include "utility/timers/delay_timer.h"

namespace lw {

class CorridorModel;
class GroundModel;
class ICorridorProvider;
class INumberOfCorridorsProvider;
struct ElevatorSavegame;

// Carries the ore from the shafts up to the ground. A trip goes down shaft by shaft, turns when the cabin is full or
// the last shaft is empty, and ends with unloading. Its state, tier and load live in the record, so a stored trip goes
// on when the scene is ready; the state that it was in then starts over.
class ElevatorModel final : public AbstractManageableModel, public IMineOverviewStat {
 public:
  // Repairs a stored trip that could not go on.
  LW_INJECT(ElevatorModel(const AreaServices& services, const IElevatorData& data, ElevatorLevelingModel& leveling,
                          ICorridorProvider& corridors, INumberOfCorridorsProvider& corridorCount,
                          GroundModel& ground));

  int Id() const override;
  int Level() const override { return leveling_.CurrentLevel(); }
  AbstractUpgradeableModel& UpgradeableModel() const { return leveling_.UpgradeableModel(); }
  GroundModel& Ground() const { return ground_; }

  // Starting a trip. Unless CanBeMoved, StartMoving only logs an error. A manager's click is answered by the
  // controller.
  bool CanBeMoved() const;
  void StartMoving();
  bool ModelCanBeClicked() const override { return State() == ElevatorState::WaitingOnTop; }
  void PerformClick() override;

  // The stored state, and that of the running trip: the latter is WaitingOnTop until a stored trip has resumed.
  ElevatorState State() const;
  ReadOnlyProperty<ElevatorState> ElevatorStateRx() const { return state_; }

  // The shaft that it has reached last; tier 0 is the top, and has no model. Position is where a new view starts.
  int CurrentTier() const { return tier_.Value(); }
  CorridorModel* CurrentCorridor() const;
  bool IsOnBottomCorridor() const;
  int Position() const;

  // The load. An amount too small to change either the load or the shaft's stock counts as nothing.
  double CurrentGoldLoaded() const;
  void SetCurrentGoldLoaded(double load);
  bool IsCapacityReached() const;
  double AmountToLoadFromCurrentCorridor() const;

  double SecondsToDriveOneTier() const { return 1 / speed_.CurrentValue().Value(); }
  double SecondsTillLoadingCompletedFromCurrentCorridor() const {
    return SecondsToMove(AmountToLoadFromCurrentCorridor());
  }
  double SecondsTillUnloadingCompleted() const { return SecondsToMove(CurrentGoldLoaded()); }

  // Runs at the end of each period of loading, moves the ore, and gives the next state. A manager's effect may replace
  // it; the length of the period stays the same.
  Callback<ElevatorState()> LoadingHandler;
  Callback<ElevatorState()> DefaultLoadingHandler();
  void ResetLoadingHandler() { LoadingHandler = DefaultLoadingHandler(); }

  const IStatValue& ElevatorCapacityStat() const { return capacity_; }
  const IStatValue& ElevatorSpeedStat() const { return speed_; }
  const IStatValue& ElevatorLoadSpeedStat() const { return loadingPerSecond_; }
  const IStatValue& ElevatorTotalTransportation() const { return transportPerSecond_; }

  // What it moves per second.
  ReadOnlyProperty<double> CurrentValue() const override { return transportPerSecond_.CurrentValue(); }
  ReadOnlyProperty<bool> IsBoostedByManager() const override { return transportPerSecond_.IsBoostedByManager(); }

 private:
  void OnDispose() override { timer_.Dispose(); }
  void CleanElevatorState();
  void InitializeState();
  bool AmountToLoadIsRelevant(double amount) const;
  void StoreState(ElevatorState state);
  double SecondsToMove(double amount) const { return amount / loadingPerSecond_.CurrentValue().Value(); }

  void StartCycle(ElevatorState state);
  ElevatorState HandleState(ElevatorState expired);
  ElevatorState DefaultHandleLoading();
  double GetStateDelayTime(ElevatorState entered) const;

  ElevatorSavegame& record_;
  ElevatorLevelingModel& leveling_;
  const ICorridorProvider& corridors_;
  GroundModel& ground_;

  BoostableStat capacity_, speed_, loadingPerSecond_;
  DerivedStat transportPerSecond_;

  ReactiveProperty<ElevatorState> state_{ElevatorState::WaitingOnTop};
  ReactiveProperty<int> tier_;
  DelayTimer timer_{[this] { StartCycle(HandleState(state_.Value())); }};
};

}  // namespace lw
