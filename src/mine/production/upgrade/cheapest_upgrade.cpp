/*
 * Finds the lowest price of a single further level among the elevator, the ground and the shafts.
 * Nothing is cached: each call walks all of them again, and the answer is empty when every area is
 * at its highest level.
 */
#include "mine/production/upgrade/cheapest_upgrade.h"

#include <algorithm>

#include "mine/production/corridor/corridor_model.h"
#include "mine/production/corridor/corridor_registry.h"
#include "mine/production/elevator/elevator_model.h"
#include "mine/production/ground/ground_model.h"
#include "mine/production/upgrade/upgradeable_model.h"

namespace lw {
namespace {

// The price of one level more, after the area's cost reduction; none at the highest level.
std::optional<double> NextLevelPrice(const AbstractUpgradeableModel& upgrade) {
  if (upgrade.IsMaxLevel()) return std::nullopt;
  // The cost table ends at the highest level, so the check above has to come first.
  return upgrade.UpgradeCostStat().ValueAtLevel(upgrade.LevelRxReadonly().Value() + 1);
}

}  // namespace

CheapestUpgrade::CheapestUpgrade(const ICorridorProvider& corridors, const ElevatorModel& elevator)
    : corridors_(corridors), elevator_(elevator) {}

std::optional<double> CheapestUpgrade::CheapestUpgradePrice() const {
  std::optional<double> cheapest;
  const auto consider = [&](const AbstractUpgradeableModel& upgrade) {
    const std::optional<double> price = NextLevelPrice(upgrade);
    if (price && (!cheapest || *price < *cheapest)) cheapest = price;
  };
  consider(elevator_.UpgradeableModel());
  consider(elevator_.Ground().UpgradeableModel());
  // Tiers count from 1, and one for which the provider returns null is skipped.
  for (int tier = 1; tier <= corridors_.CorridorCount(); ++tier) {
    if (CorridorModel* shaft = corridors_.GetCorridorUnsafe(tier)) consider(shaft->UpgradeableModel());
  }
  return cheapest;
}

}  // namespace lw
