/*
 * Works out how many levels the selected upgrade covers, what they cost, what super cash they pay
 * and whether the cash is enough. A change of the selected factor, the cash, the level or the cost
 * reduction runs UpdateProperties, which refills the properties in an order where later ones read
 * earlier ones. The super cash is summed again only when the range of levels or the reduction
 * feature changes. The subclasses supply the payout table, the milestones and the highest level
 * ever reached.
 */
#include "mine/production/upgrade/upgradeable_model.h"

#include <algorithm>

#include "domain/mine_progression.h"
#include "engine/core/errors.h"
#include "mine/bonus/bonus_tree.h"
#include "mine/economy/cash_model.h"
#include "player_services/ab_test_features.h"
#include "savegame/model/mine_records.h"

namespace lw {

UpgradeCostStat::UpgradeCostStat(IDisposer& owner, ReadOnlyProperty<int> level, const IBonusNode& costReduction,
                                 const IUpgradableData& data, int tier)
    : AbstractBoostableStat(owner, std::move(level), costReduction), cumulativeCosts_{0} {
  // Entry n is the cost of all levels up to n, with 0 for level 0. Costs of 10, 20 and 30 give 0,
  // 10, 30, 60, so going from level 1 to 3 costs 60 - 10 = 50 before the reduction.
  for (int next = 1; next <= data.MaxLevel(); ++next)
    cumulativeCosts_.push_back(cumulativeCosts_.back() + data.Cost(next, tier));
}

// It searches with the very price that an upgrade is checked against, so rounding cannot make the two disagree.
int UpgradeCostStat::GetMaxAffordableNumbersOfLevelsToUpgrade(double cash) const {
  // A binary search in which `affordable` is a level the cash covers, at first the current one at
  // no cost, and `tooDear` is one it does not, at first just past the table. With the costs 10,
  // 20, 30, no reduction, level 1 and 25 in cash, the bounds go from 1 and 4 to 2 and 4, then to 2
  // and 3, so one level is affordable. It relies on prices that do not fall as the level rises.
  int affordable = CurrentLevel();
  int tooDear = static_cast<int>(cumulativeCosts_.size());
  while (tooDear - affordable > 1) {
    const int middle = (affordable + tooDear) / 2;
    (ValueAtLevel(middle) <= cash ? affordable : tooDear) = middle;
  }
  return affordable - CurrentLevel();
}

double UpgradeCostStat::GetImportedValue(int level) const {
  // A level outside the table throws here, and the current level itself costs 0.
  return cumulativeCosts_.at(level) - cumulativeCosts_.at(CurrentLevel());
}

// The cost stat is given the member level_, since the parameter has been moved from by then. That
// works because level_ is declared before costStat_.
AbstractUpgradeableModel::AbstractUpgradeableModel(const AreaServices& services, ReadOnlyProperty<int> level,
                                                   const IBonusNode& costReduction, const IUpgradableData& data,
                                                   int tier)
    : services_(services),
      level_(std::move(level)),
      maxLevel_(data.MaxLevel()),
      costReduction_(costReduction),
      costStat_(Disposer(), level_, costReduction, data, tier) {}

// The handlers reach pure virtual functions and the subclass's own data, so this cannot be done in
// the base constructor.
void AbstractUpgradeableModel::Follow() {
  MergeAsUnit(upgradeFactor_, services_.Cash.ActiveCash(), level_, costReduction_.CompleteBonusFactor())
      .Subscribe(Disposer(), [this] { UpdateProperties(); });
  // The feature changes what a level pays without touching any level, so the sum needs its own
  // trigger.
  services_.SuperCashReduction.IsSCReductionFeatureEnabled().Subscribe(Disposer(), [this] { UpdateSuperCashGain(); });
}

double AbstractUpgradeableModel::SuperCashGainAtNextBigUpgradeLevel() const {
  const int milestone = NextBigUpgradeLevel();
  return milestone > 0 ? SuperCashGainForLevel(milestone) : 0;
}

void AbstractUpgradeableModel::UpdateProperties() {
  const double cash = services_.Cash.ActiveCash().Value();
  // The order matters: Max reads affordableLevels_, the target level needs numOfLevels_, the cost
  // needs the target, and whether the upgrade is possible needs the cost.
  isMaxLevel_.Set(IsMaxLevel());
  affordableLevels_.Set(costStat_.GetMaxAffordableNumbersOfLevelsToUpgrade(cash));
  numOfLevels_.Set(CalculateNumberOfLevelsToUpgrade());
  levelAfterUpgrade_.Set(level_.Value() + numOfLevels_.Value());
  // Every change of the cash comes through here, in every area, and most leave the levels as they are.
  if (summedLevels_ != std::pair(level_.Value(), levelAfterUpgrade_.Value())) UpdateSuperCashGain();
  cost_.Set(costStat_.ValueAtLevel(levelAfterUpgrade_.Value()));
  // At the highest level the range is empty and costs 0, which the cash test alone would let
  // through.
  isPossible_.Set(cash >= cost_.Value() && !IsMaxLevel());
}

// Subscribers hear of it even when the sum stays the same, since the next milestone may be another one.
void AbstractUpgradeableModel::UpdateSuperCashGain() {
  // Remembering the range is what lets UpdateProperties skip the sum while only the cash moves.
  summedLevels_ = {level_.Value(), levelAfterUpgrade_.Value()};
  superCashGain_.SetValueAndForceNotify(SuperCashGainInRange(level_.Value(), numOfLevels_.Value()));
}

double AbstractUpgradeableModel::SuperCashGainInRange(int level, int offset) const {
  double gain = 0;
  // The level already held is left out and the target is counted: level 9 with an offset of 3 sums
  // levels 10, 11 and 12.
  for (int step = 1; step <= offset; ++step) gain += SuperCashGainForLevel(level + step);
  return gain;
}

int AbstractUpgradeableModel::CalculateNumberOfLevelsToUpgrade() const {
  // Caps every choice, so at level 95 of 100 X10 gives 5, and at the highest level all of them
  // give 0.
  const int levelsLeft = maxLevel_ - level_.Value();
  switch (upgradeFactor_.Value()) {
    case UpgradeFactor::X1: return std::min(1, levelsLeft);
    case UpgradeFactor::X10: return std::min(10, levelsLeft);
    case UpgradeFactor::X50: return std::min(50, levelsLeft);
    case UpgradeFactor::Max: return std::min(std::max(affordableLevels_.Value(), 1), levelsLeft);
  }
  throw ArgumentOutOfRangeError("upgradeFactor");
}

double AbstractUpgradeableModel::SuperCashGainForLevel(int level) const {
  // With the feature off, a level pays by the mine's prestige count, even if it was reached
  // before. With it on, only levels above the highest ever reached pay, at the rate of prestige 0:
  // after a best of 50, level 50 pays nothing and level 51 pays what the table says.
  if (!services_.SuperCashReduction.IsSCReductionFeatureEnabled().Value())
    return TableSuperCashGain(level, services_.Mine.PrestigeCount);
  return HighestLevelEverReached() >= level ? 0 : TableSuperCashGain(level, 0);
}

CorridorUpgradeableModel::CorridorUpgradeableModel(const AreaServices& services, ReadOnlyProperty<int> level,
                                                   const ICorridorData& data, int tier)
    : AbstractUpgradeableModel(services, std::move(level),
                               services.Bonuses.At(BonusNodeType::CompleteCorridorUpgradeCostReduction, tier), data,
                               tier),
      data_(data),
      tier_(tier) {
  // Comes last because the payout lookup reads data_ and tier_, which must be set by then.
  Follow();
}

double CorridorUpgradeableModel::TableSuperCashGain(int level, int prestigeLevel) const {
  return data_.SuperCashGain(tier_, level, prestigeLevel);
}

int CorridorUpgradeableModel::HighestLevelEverReached() const {
  return services_.Progression.GetCorridorLvl(tier_);
}

// These areas have no tier, so the cost table is asked with 0. Follow() is left to the subclasses,
// since HighestLevelEverReached() is still pure virtual here.
SingleAreaUpgradeableModel::SingleAreaUpgradeableModel(const AreaServices& services, ReadOnlyProperty<int> level,
                                                       const IBonusNode& costReduction, const ISingleAreaData& data)
    : AbstractUpgradeableModel(services, std::move(level), costReduction, data, 0), data_(data) {}

ElevatorUpgradeableModel::ElevatorUpgradeableModel(const AreaServices& services, ReadOnlyProperty<int> level,
                                                   const IElevatorData& data)
    : SingleAreaUpgradeableModel(services, std::move(level),
                                 services.Bonuses.At(BonusNodeType::CompleteElevatorUpgradeCostReduction), data) {
  Follow();
}

int ElevatorUpgradeableModel::HighestLevelEverReached() const {
  return services_.Progression.GetElevatorLvl();
}

GroundUpgradeableModel::GroundUpgradeableModel(const AreaServices& services, ReadOnlyProperty<int> level,
                                               const IGroundData& data)
    : SingleAreaUpgradeableModel(services, std::move(level),
                                 services.Bonuses.At(BonusNodeType::CompleteWarehouseUpgradeCostReduction), data) {
  Follow();
}

int GroundUpgradeableModel::HighestLevelEverReached() const {
  return services_.Progression.GetWarehouseLvl();
}

}  // namespace lw
