#pragma once

#include <cstdint>
#include <memory>
#include <vector>

#include "engine/container/inject.h"
#include "features/impossible_island/impossible_island_interfaces.h"
#include "framework/lifetime/disposer.h"
#include "savegame/model/island_records.h"
#include "savegame/model/record.h"

namespace lw {

class IDispatcher;
class ILogger;
class IMineIdentifierData;

// One mine's stored best and state; every change is written to the record at once.
class ImpossibleMinePersistence {
 public:
  ImpossibleMinePersistence(std::shared_ptr<ImpossibleMineSavegame> record, IDisposer& owner);

  int MineId() const { return record_->MineId; }
  ReactiveProperty<int> MedalsEarned() const { return medals_; }
  ReactiveProperty<ImpossibleMineState> State() const { return state_; }
  ReactiveProperty<std::int64_t> BestTime() const { return bestTime_; }

 private:
  std::shared_ptr<ImpossibleMineSavegame> record_;
  ReactiveProperty<int> medals_;
  ReactiveProperty<ImpossibleMineState> state_;
  ReactiveProperty<std::int64_t> bestTime_;
};

// The state of a gate's reward, written to its record at once.
class ImpossibleRewardPersistence {
 public:
  ImpossibleRewardPersistence(std::shared_ptr<ImpossibleGateSavegame> record, IDisposer& owner);

  int GateId() const { return record_->GateId; }
  ReactiveProperty<ImpossibleRewardState> State() const { return state_; }

 private:
  std::shared_ptr<ImpossibleGateSavegame> record_;
  ReactiveProperty<ImpossibleRewardState> state_;
};

// The clock of the run being played. The record holds the seconds up to a moment and that moment, brought up to date
// when it is made, at every pause and resume and when it ends, so that a later load adds all real time since, the
// application closed or not. A clock set back adds nothing; a complete run's time stays as it was at completion.
class ActiveImpossibleMinePersistence {
 public:
  ActiveImpossibleMinePersistence(std::shared_ptr<ActiveImpossibleMineSavegame> record, IDispatcher& dispatcher);
  ~ActiveImpossibleMinePersistence();

  int MineId() const { return record_->MineId; }
  ReadOnlyProperty<std::int64_t> SecondsPassed() const { return seconds_; }
  ReactiveProperty<bool> IsComplete() const { return complete_; }

  // For the developer tools: moves the run's clock on.
  void FastForward(std::int64_t seconds);
  // Brings the record up to date one last time and stops the clock.
  void Dispose();

 private:
  void Synchronise();

  std::shared_ptr<ActiveImpossibleMineSavegame> record_;
  CompositeDisposable lifetime_;
  ReactiveProperty<std::int64_t> seconds_;
  ReactiveProperty<bool> complete_;
  bool disposed_ = false;
};

// The island's stored state. A load repairs what no run could have written, each with a warning: medal counts outside
// 0 to 3, a run of a mine that is no impossible mine (it is dropped), and a mine or gate of the tables without its
// record (one is added). A gate record that the tables no longer name is kept, and shown nowhere.
class ImpossibleIslandPersistence {
 public:
  LW_INJECT(ImpossibleIslandPersistence(ImpossibleIslandSavegame& record, const IMineIdentifierData& mines,
                                        const IImpossibleGatesData& gates, IDispatcher& dispatcher, IDisposer& disposer,
                                        ILogger& logger));

  ReactiveProperty<bool> IsUnlocked() const { return unlocked_; }
  const std::vector<std::unique_ptr<ImpossibleMinePersistence>>& ImpossibleMines() const { return mines_; }
  const std::vector<std::unique_ptr<ImpossibleRewardPersistence>>& ImpossibleGates() const { return gates_; }
  ImpossibleMinePersistence* MineRecord(int mineId) const;
  ImpossibleRewardPersistence* GateRecord(int gateId) const;

  // Empty while no run is in progress.
  ReadOnlyProperty<ActiveImpossibleMinePersistence*> ActiveMine() const { return activeMine_; }
  // Begins a run from 0 seconds now; it does not end the one before, the caller clears first.
  ActiveImpossibleMinePersistence& StartMine(int mineId);
  void ClearMine();

 private:
  void Repair(const IMineIdentifierData& mines, const IImpossibleGatesData& gates, ILogger& logger);

  ImpossibleIslandSavegame& record_;
  IDispatcher& dispatcher_;
  ReactiveProperty<bool> unlocked_;
  std::vector<std::unique_ptr<ImpossibleMinePersistence>> mines_;
  std::vector<std::unique_ptr<ImpossibleRewardPersistence>> gates_;
  std::unique_ptr<ActiveImpossibleMinePersistence> running_;
  std::vector<std::unique_ptr<ActiveImpossibleMinePersistence>> retired_;
  ReactiveProperty<ActiveImpossibleMinePersistence*> activeMine_;
};

}  // namespace lw
