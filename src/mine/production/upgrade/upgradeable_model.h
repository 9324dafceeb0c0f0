#pragma once

#include <utility>
#include <vector>

#include "domain/upgrade_factor.h"
#include "engine/reactive/command.h"
#include "framework/lifetime/base_classes.h"
#include "mine/economy/area_data.h"
#include "mine/economy/stats.h"
#include "mine/production/upgrade/area_services.h"

namespace lw {

// The price of going from an area's level to another, after its cost reduction.
class UpgradeCostStat final : public AbstractBoostableStat {
 public:
  UpgradeCostStat(IDisposer& owner, ReadOnlyProperty<int> level, const IBonusNode& costReduction,
                  const IUpgradableData& data, int tier);

  // How many further levels the cash pays for.
  int GetMaxAffordableNumbersOfLevelsToUpgrade(double cash) const;

 private:
  double GetImportedValue(int level) const override;

  std::vector<double> cumulativeCosts_;  // by level, from 0
};

// What the selected upgrade of an area would buy, cost and pay. It keeps its answers up to date and offers the command;
// the area subscribes to that, and carries the upgrade out.
class AbstractUpgradeableModel : public AbstractModel {
 public:
  // The amount that the player has selected. Every new scene starts at X1.
  ReactiveProperty<UpgradeFactor> UpgradeFactorRx() const { return upgradeFactor_; }

  // The selected upgrade. With Max it is the next level even when the cash does not cover that.
  ReadOnlyProperty<int> NumOfLevelsToUpgrade() const { return numOfLevels_; }
  ReadOnlyProperty<int> LevelAfterSelectedUpgrade() const { return levelAfterUpgrade_; }
  ReadOnlyProperty<double> CurrentUpgradeCost() const { return cost_; }
  ReadOnlyProperty<double> SuperCashGainAfterUpgrade() const { return superCashGain_; }
  ReadOnlyProperty<bool> IsCurrentUpgradePossible() const { return isPossible_; }
  ReactiveCommand<> UpgradeCommand() const { return command_; }

  // How many levels the cash would buy, whatever is selected.
  ReadOnlyProperty<int> MaxLvlPossibleToUpgradeRx() const { return affordableLevels_; }
  const IStatValue& UpgradeCostStat() const { return costStat_; }

  ReadOnlyProperty<int> LevelRxReadonly() const { return level_; }
  int MaxLevel() const { return maxLevel_; }
  bool IsMaxLevel() const { return level_.Value() == maxLevel_; }
  ReadOnlyProperty<bool> IsMaxLvlRxReadonly() const { return isMaxLevel_; }

  // The milestones on either side of the level. When none is left, the next one is -1 and pays nothing.
  virtual int NextBigUpgradeLevel() const = 0;
  virtual int LastBigUpgradeAtLevel() const = 0;
  double SuperCashGainAtNextBigUpgradeLevel() const;

 protected:
  // The cost node must exist, and `level` must stay within the table. A subclass's constructor ends with Follow().
  AbstractUpgradeableModel(const AreaServices& services, ReadOnlyProperty<int> level, const IBonusNode& costReduction,
                           const IUpgradableData& data, int tier);
  void Follow();

  virtual double TableSuperCashGain(int level, int prestigeLevel) const = 0;
  virtual int HighestLevelEverReached() const = 0;

  const AreaServices& services_;

 private:
  void UpdateProperties();
  void UpdateSuperCashGain();
  int CalculateNumberOfLevelsToUpgrade() const;
  double SuperCashGainInRange(int level, int offset) const;
  double SuperCashGainForLevel(int level) const;

  ReadOnlyProperty<int> level_;
  int maxLevel_;
  const IBonusNode& costReduction_;
  lw::UpgradeCostStat costStat_;

  ReactiveProperty<UpgradeFactor> upgradeFactor_{UpgradeFactor::X1};
  ReactiveProperty<bool> isMaxLevel_;
  ReactiveProperty<int> affordableLevels_;
  ReactiveProperty<int> numOfLevels_;
  ReactiveProperty<int> levelAfterUpgrade_;
  ReactiveProperty<double> superCashGain_;
  ReactiveProperty<double> cost_;
  ReactiveProperty<bool> isPossible_;
  ReactiveCommand<> command_{Disposer(), isPossible_};
  std::pair<int, int> summedLevels_;  // those that superCashGain_ is the sum over
};

class CorridorUpgradeableModel final : public AbstractUpgradeableModel {
 public:
  CorridorUpgradeableModel(const AreaServices& services, ReadOnlyProperty<int> level, const ICorridorData& data,
                           int tier);

  int NextBigUpgradeLevel() const override { return data_.NextBigUpgrade(LevelRxReadonly().Value(), tier_); }
  int LastBigUpgradeAtLevel() const override { return data_.LastBigUpgrade(LevelRxReadonly().Value(), tier_); }

 private:
  double TableSuperCashGain(int level, int prestigeLevel) const override;
  int HighestLevelEverReached() const override;

  const ICorridorData& data_;
  int tier_;
};

// What the elevator's and the ground's have in common.
class SingleAreaUpgradeableModel : public AbstractUpgradeableModel {
 public:
  int NextBigUpgradeLevel() const final { return data_.NextBigUpgrade(LevelRxReadonly().Value()); }
  int LastBigUpgradeAtLevel() const final { return data_.LastBigUpgrade(LevelRxReadonly().Value()); }

 protected:
  SingleAreaUpgradeableModel(const AreaServices& services, ReadOnlyProperty<int> level, const IBonusNode& costReduction,
                             const ISingleAreaData& data);

 private:
  double TableSuperCashGain(int level, int prestigeLevel) const final {
    return data_.SuperCashGain(level, prestigeLevel);
  }

  const ISingleAreaData& data_;
};

class ElevatorUpgradeableModel final : public SingleAreaUpgradeableModel {
 public:
  LW_INJECT(ElevatorUpgradeableModel(const AreaServices& services, ReadOnlyProperty<int> level,
                                     const IElevatorData& data));

 private:
  int HighestLevelEverReached() const override;
};

class GroundUpgradeableModel final : public SingleAreaUpgradeableModel {
 public:
  LW_INJECT(GroundUpgradeableModel(const AreaServices& services, ReadOnlyProperty<int> level, const IGroundData& data));

 private:
  int HighestLevelEverReached() const override;
};

}  // namespace lw
