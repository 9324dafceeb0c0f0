#pragma once

#include <vector>

#include "engine/reactive/subject.h"
#include "managers/area/manageable_model.h"
#include "mine/economy/stats.h"
#include "mine/production/upgrade/upgradeable_model.h"

namespace lw {

class GroundWarehouseModel;
class GroundWorkerModel;
struct GroundSavegame;

class IGroundLevelProvider {
 public:
  virtual ~IGroundLevelProvider() = default;

  virtual ReadOnlyProperty<int> LevelRxReadonly() const = 0;
  virtual ReadOnlyProperty<bool> IsMaxLvl() const = 0;
};

// The surface between the elevator and the warehouse: the ore that waits there, and the workers who carry it on. To the
// player its level is the warehouse's.
class GroundModel final : public AbstractManageableModel, public IMineOverviewStat, public IGroundLevelProvider {
 public:
  // Corrects a stored level that is out of range. The warehouse's bonus nodes must exist.
  LW_INJECT(GroundModel(const AreaServices& services, const IGroundData& data, const IGroundWorkerData& workerData,
                        GroundWarehouseModel& warehouse));

  int Id() const override;
  GroundWarehouseModel& Warehouse() const { return warehouse_; }

  // The upgradeable model's command upgrades it. Upgrade adds levels for nothing, with the selected upgrade's reward.
  int Level() const override { return level_.Value(); }
  int MaxLevel() const { return upgradeable_.MaxLevel(); }
  ReadOnlyProperty<int> LevelRxReadonly() const override { return level_; }
  ReadOnlyProperty<bool> IsMaxLvl() const override { return upgradeable_.IsMaxLvlRxReadonly(); }
  AbstractUpgradeableModel& UpgradeableModel() { return upgradeable_; }
  void Upgrade(int levels);

  // What the elevator has brought up and no worker has taken yet. A change of 0.0001 or less is ignored.
  double GoldStored() const { return goldStored_.Value(); }
  ReadOnlyProperty<double> GoldStoredRx() const { return goldStored_; }
  void SetGoldStored(double total);

  // As many workers as the level has, oldest first; and the same as a stream, which goes on with those that upgrades
  // add. They start afresh in every scene.
  const std::vector<GroundWorkerModel*>& GroundWorkers() const { return workers_; }
  Observable<GroundWorkerModel*> EachWorker() const;
  GroundWorkerModel* FirstWaitingGroundWorker() const;

  bool ModelCanBeClicked() const override { return FirstWaitingGroundWorker() != nullptr; }
  void PerformClick() override;

  // The stats of each worker, and those of all together.
  const IStatValue& CapacityStat() const { return capacity_; }
  const IStatValue& LoadingPerSecondStat() const { return loadingPerSecond_; }
  const IStatValue& WalkingSpeedStat() const { return walkingSpeed_; }
  const IStatValue& SecondsOneWayStat() const { return secondsOneWay_; }
  const IStatValue& NumberOfWorkersStat() const { return numberOfWorkers_; }
  const IStatValue& TotalTransportationPerSecondStat() const { return totalTransportation_; }

  // What it moves per second.
  ReadOnlyProperty<double> CurrentValue() const override { return totalTransportation_.CurrentValue(); }
  ReadOnlyProperty<bool> IsBoostedByManager() const override { return totalTransportation_.IsBoostedByManager(); }

  // For an effect that moves the ore by itself. Until it has finished, the workers are hidden and ignore the manager.
  void MakeWorkersInvisible() { workersVisible_.Set(false); }
  void ManagerEffectFinished() { workersVisible_.Set(true); }
  ReadOnlyProperty<bool> WorkersVisible() const { return workersVisible_; }

 private:
  void OnDispose() override { upgradeable_.Dispose(); }
  void BuySelectedUpgrade();
  void CreateWorkers(int count);

  const AreaServices& services_;
  GroundSavegame& record_;
  GroundWarehouseModel& warehouse_;

  ReactiveProperty<int> level_;
  ReactiveProperty<double> goldStored_;
  ReactiveProperty<bool> workersVisible_{true};
  GroundUpgradeableModel upgradeable_;

  BoostableStat capacity_, loadingPerSecond_, walkingSpeed_;
  DerivedStat secondsOneWay_, numberOfWorkers_, totalTransportation_;

  std::vector<GroundWorkerModel*> workers_;
  Subject<GroundWorkerModel*> workerAdded_;
};

}  // namespace lw
