#pragma once

#include <memory>
#include <vector>

#include "engine/reactive/subject.h"
#include "managers/area/manageable_model.h"
#include "mine/economy/stats.h"
#include "mine/production/corridor/corridor_events.h"
#include "mine/production/upgrade/upgradeable_model.h"

namespace lw {

class CorridorModel;
class CorridorWorkerModel;
struct CorridorSavegame;

// One shaft of the open mine: its level, its miners, and the ore that waits for the elevator. It works on its record
// in place, and always has at least one miner.
class CorridorModel final : public AbstractManageableModel, public IMineOverviewStat {
 public:
  // Corrects a stored level that is out of range. It starts with the record's number of miners, which may be fewer
  // than its level's row gives; it takes on the row's number when an upgrade changes that. The tier's bonus nodes
  // must exist.
  LW_INJECT(CorridorModel(std::shared_ptr<CorridorSavegame> record, const AreaServices& services,
                          const ICorridorData& data, const ICorridorWorkerData& workerData));
  ~CorridorModel() override;

  int Tier() const;
  int Id() const override { return Tier(); }
  int MineId() const;

  int Level() const override { return level_.Value(); }
  ReadOnlyProperty<int> LevelRx() const { return level_; }
  int MaxLevel() const { return data_.MaxLevel(); }
  ReadOnlyProperty<bool> IsMaxLevelRx() const { return upgradeable_.IsMaxLvlRxReadonly(); }
  // The share of its greatest length that has been dug, from 0 to just under 1.
  double CalculateQuotientMined() const { return (Level() - 1.0) / MaxLevel(); }

  // The model's command upgrades the shaft. CheatUpgrade does so whether or not the cash covers it.
  AbstractUpgradeableModel& UpgradeableModel() { return upgradeable_; }
  void CheatUpgrade() { Upgrade(); }
  // True while the first shaft could have its first upgrade.
  ReadOnlyProperty<bool> ShouldShowTutorial() const { return shouldShowTutorial_; }

  // The ore in stock, counted in the mine's cash. SetGold hands a new total to GoldStorageMethod, which is StoreGold
  // unless a manager's effect has replaced it; AddStashedGold goes past that.
  double Gold() const { return gold_.Value(); }
  ReadOnlyProperty<double> GoldRx() const { return gold_; }
  void SetGold(double total);
  void StoreGold(double total);
  void AddStashedGold(double amount);
  Callback<void(double total)> GoldStorageMethod;

  // All the ore that it has ever mined.
  double GoldMined() const;
  void SetGoldMined(double total);

  // The miners, oldest first; and the same as a stream, which goes on with those that upgrades add.
  const std::vector<std::unique_ptr<CorridorWorkerModel>>& Workers() const { return workers_; }
  Observable<CorridorWorkerModel*> EachWorker() const;
  CorridorWorkerModel& FirstWorker() const { return *workers_.front(); }
  CorridorWorkerModel* FirstWaitingCorridorWorker() const;
  int MaxNumberOfWorkers() const { return data_.NumberOfWorkers(MaxLevel(), Tier()); }

  bool ModelCanBeClicked() const override { return FirstWaitingCorridorWorker() != nullptr; }
  void PerformClick() override;

  // The shaft's stats, and those of each of its miners.
  const IStatValue& LengthStat() const { return length_; }
  const IStatValue& NumberOfWorkersStat() const { return numberOfWorkers_; }
  const IStatValue& CompleteCorridorGainPerSecondStat() const { return completeGainPerSecond_; }
  const IStatValue& WorkerCapacityStat() const { return capacity_; }
  const IStatValue& WorkerGainPerSecondStat() const { return gainPerSecond_; }
  const IStatValue& WorkerWalkingSpeedStat() const { return walkingSpeed_; }
  const IStatValue& WorkerSecondsOneWayStat() const { return secondsOneWay_; }
  const IStatValue& WorkerSecondsTillCapacityReachedStat() const { return secondsTillCapacityReached_; }
  const IStatValue& WorkerOneTurnStat() const { return secondsOneTurn_; }

  // Its production per second.
  ReadOnlyProperty<double> CurrentValue() const override { return completeGainPerSecond_.CurrentValue(); }
  ReadOnlyProperty<bool> IsBoostedByManager() const override { return completeGainPerSecond_.IsBoostedByManager(); }

  // For super managers' effects. The first two send all miners to the rock and keep them there, to fill a stash that
  // they bring home after the reset, or hidden and without result while a drill does their work.
  void SetSuperManagerMiningFinishedHandler();
  void SetDrillMiningFinishedHandler();
  void ResetMiningFinishedHandler();
  ReadOnlyProperty<bool> DrillEffectActive() const { return drillEffectActive_; }

 private:
  void OnDispose() override;
  void Upgrade();
  void SetLevel(int level);
  void CreateWorkers(int count);
  double SecondsOneTurnAt(int level) const;
  double GainPerSecondAt(int level) const;

  std::shared_ptr<CorridorSavegame> record_;
  const AreaServices& services_;
  const ICorridorData& data_;

  ReactiveProperty<int> level_;
  ReactiveProperty<double> gold_;
  ReactiveProperty<bool> drillEffectActive_;
  CorridorUpgradeableModel upgradeable_;
  ReadOnlyProperty<bool> shouldShowTutorial_;

  DerivedStat length_, numberOfWorkers_;
  BoostableStat capacity_, gainPerSecond_, walkingSpeed_;
  DerivedStat secondsOneWay_, secondsTillCapacityReached_, secondsOneTurn_, completeGainPerSecond_;

  std::vector<std::unique_ptr<CorridorWorkerModel>> workers_;
  Subject<CorridorWorkerModel*> workerAdded_;
};

}  // namespace lw
