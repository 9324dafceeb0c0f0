#pragma once

#include <memory>

#include "domain/mine_states.h"
#include "engine/reactive/property.h"
#include "framework/lifetime/base_classes.h"
#include "utility/timers/delay_timer.h"

namespace lw {

class GroundModel;
class IBonusNode;
class IBonusTree;
struct GroundWorkerSavegame;

// Walks from the warehouse to the elevator, loads, walks back, unloads, and waits to be sent again. Several may load at
// once; each takes his share only when his time is up. A trip ends with its scene, and the load is lost.
class GroundWorkerModel final : public AbstractModel {
 public:
  GroundWorkerModel(std::shared_ptr<GroundWorkerSavegame> record, GroundModel& ground, const IBonusTree& bonuses);

  GroundModel& Ground() const { return ground_; }
  GroundWorkerState State() const { return state_.Value(); }
  ReadOnlyProperty<GroundWorkerState> WorkerStateRx() const { return state_; }

  // Does nothing unless he waits.
  void StartWalkingToElevator();

  // What he carries, and what he would take now. A bonus multiplies what he takes, at no cost in time.
  double GoldLoaded() const;
  double LoadingAmount() const;
  double SecondsTillLoaded() const;
  double SecondsTillUnloaded() const;

 private:
  void OnDispose() override { timer_.Dispose(); }
  void SetState(GroundWorkerState state);
  void Enter(GroundWorkerState state, double seconds);
  void HandleTimerExpired();
  void HandleLoading();
  void HandleUnloading();
  double SecondsOneWay() const;
  double ResourceMultiplier() const;

  std::shared_ptr<GroundWorkerSavegame> record_;
  GroundModel& ground_;
  const IBonusNode& resourceMultiplier_;
  ReactiveProperty<GroundWorkerState> state_{GroundWorkerState::Waiting};
  DelayTimer timer_{[this] { HandleTimerExpired(); }};
};

}  // namespace lw
