#pragma once

#include "mine/production/upgrade/upgradeable_model.h"

namespace lw {

class IMilestoneTrackingService;

class IElevatorLevelProvider {
 public:
  virtual ~IElevatorLevelProvider() = default;

  virtual ReadOnlyProperty<int> Level() const = 0;
  virtual ReadOnlyProperty<bool> IsMaxLevel() const = 0;
  virtual int MaxLevel() const = 0;
  int CurrentLevel() const { return Level().Value(); }
};

// For the developer tools: no price, no reward.
class ICheatElevatorLevelingModel {
 public:
  virtual ~ICheatElevatorLevelingModel() = default;
  virtual void UpgradeToMaxLevel() = 0;
};

// Keeps the elevator's level in its record, and carries out the upgrades that the upgradeable model's command asks for.
class ElevatorLevelingModel final
    : public Implements<AbstractModel, IElevatorLevelProvider, ICheatElevatorLevelingModel> {
 public:
  // Corrects a stored level that is out of range. The elevator's bonus nodes must exist.
  LW_INJECT(ElevatorLevelingModel(const AreaServices& services, const IElevatorData& data,
                                  IMilestoneTrackingService& milestones));

  ReadOnlyProperty<int> Level() const override { return level_; }
  ReadOnlyProperty<bool> IsMaxLevel() const override { return upgradeable_.IsMaxLvlRxReadonly(); }
  int MaxLevel() const override { return upgradeable_.MaxLevel(); }

  AbstractUpgradeableModel& UpgradeableModel() { return upgradeable_; }
  void UpgradeToMaxLevel() override { UpgradeElevator(MaxLevel()); }

 private:
  void OnDispose() override { upgradeable_.Dispose(); }
  void TryUpgrade();
  void CheckSupercashBonus(int level);
  void UpgradeElevator(int level);

  const AreaServices& services_;
  IMilestoneTrackingService& milestones_;
  ReactiveProperty<int> level_;
  ElevatorUpgradeableModel upgradeable_;
};

}  // namespace lw
