#pragma once

#include <memory>

#include "domain/mine_states.h"
#include "engine/reactive/property.h"
#include "framework/lifetime/base_classes.h"
#include "mine/production/miner/miner_events.h"
#include "utility/timers/delay_timer.h"

namespace lw {

class CorridorModel;
struct CorridorWorkerSavegame;

// What becomes of a miner's full load. Super managers' effects choose the last two, which keep him at the rock.
enum class MiningOutcome { CarryHome, Stash, Discard };

// One miner. Once started he walks to the rock, mines, walks back, adds his load to the shaft's stock and waits again.
// Each state lasts as long as the shaft's stats say when it begins; nothing runs per frame. A trip does not outlive
// the scene.
class CorridorWorkerModel final : public AbstractModel {
 public:
  CorridorWorkerModel(std::shared_ptr<CorridorWorkerSavegame> record, CorridorModel& corridor);

  CorridorModel& Corridor() const { return corridor_; }
  ReadOnlyProperty<CorridorWorkerState> WorkerStateRx() const { return state_; }
  bool IsIdle() const { return state_.Value() == CorridorWorkerState::Idle; }

  // Each starts a waiting miner, and does nothing to a busy one: after a random moment for a tap, else at once.
  void ClickWorker();
  void StartWalking();

  // It counts from the end of his next spell of mining.
  void SetMiningOutcome(MiningOutcome outcome);
  // What he has stashed; he delivers it with his next load.
  ReadOnlyProperty<double> WorkerStash() const { return stash_; }
  // False while his loads are discarded.
  ReadOnlyProperty<bool> VisibilityToggle() const { return visible_; }

 private:
  void OnDispose() override { timer_.Dispose(); }

  void Enter(CorridorWorkerState state);
  double GetStateDelayTime(CorridorWorkerState state) const;
  // Does what is due at the end of the state, and gives the next one.
  CorridorWorkerState HandleState(CorridorWorkerState state);
  CorridorWorkerState FinishMining();
  void StoreGold();

  std::shared_ptr<CorridorWorkerSavegame> record_;
  CorridorModel& corridor_;
  ReactiveProperty<CorridorWorkerState> state_{CorridorWorkerState::Idle};
  ReactiveProperty<double> stash_;
  ReactiveProperty<bool> visible_{true};
  MiningOutcome outcome_ = MiningOutcome::CarryHome;
  DelayTimer timer_{[this] { Enter(HandleState(state_.Value())); }};
};

}  // namespace lw
