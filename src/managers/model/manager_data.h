#pragma once

#include <map>
#include <string>
#include <vector>

#include "domain/manager_types.h"
#include "engine/container/inject.h"
#include "mine/bonus/bonus_node_type.h"
#include "utility/random/weighted_random.h"

// What the tables say of normal managers.

namespace lw {

LW_ENUM(ManagerRank, Junior = 1, Senior = 2, Executive = 3);

LW_ENUM(ManagerEffect, GroundWalkingSpeedBoost = 1, GroundUpgradeCostReduction = 3,
        GroundLoadingSpeedPerSecondMultiplier = 4, GroundWorkerCapacityMultiplier = 5, CorridorWorkerGainMultiplier = 8,
        CorridorWorkerWalkingSpeedMultiplier = 9, CorridorUpgradeCostReduction = 10,
        ElevatorTiersPerSecondsMultiplier = 11, ElevatorCapacityMultiplier = 12,
        ElevatorLoadingSpeedPerSecondMultiplier = 13, ElevatorUpgradeCostReduction = 16);

// These throw ArgumentOutOfRangeError for a value that names nothing.
namespace ManagerEffectExtensions {

ManagerArea ToManagerArea(ManagerEffect effect);
// The node that the active effect multiplies, and the one above it, on which skills strengthen the effect.
BonusNodeType ToManagerNode(ManagerEffect effect);
BonusNodeType ToSkillNode(ManagerEffect effect);

}  // namespace ManagerEffectExtensions

namespace ManagerAreaMethods {

std::string GetLocalizedString(ManagerArea area);
std::vector<ManagerEffect> GetEffects(ManagerArea area);
// The node above all of the area's nodes in a mine: AllCorridors, Warehouse or Elevator.
BonusNodeType GetBonusNodeType(ManagerArea area);

}  // namespace ManagerAreaMethods

struct ManagerDefinition {
  lw::Gender Gender() const { return Id > 100000 ? lw::Gender::Female : lw::Gender::Male; }

  int Id = 0;
  std::string Name;
  ManagerArea Area = ManagerArea::Corridor;
  ManagerRank Rank = ManagerRank::Junior;
  ManagerEffect Effect = ManagerEffect::CorridorWorkerGainMultiplier;
};

class IManagerData {
 public:
  virtual ~IManagerData() = default;

  // In the table's order.
  virtual std::vector<int> GetManagerIDs() const = 0;

  // For an id that the table lacks Find gives null, and the others throw KeyNotFoundError.
  virtual const ManagerDefinition* Find(int id) const = 0;
  const ManagerDefinition& Get(int id) const;
  const std::string& Name(int id) const { return Get(id).Name; }
};

// The table "Manager".
class ManagerImporter final : public Implements<IManagerData> {
 public:
  ManagerImporter();

  std::vector<int> GetManagerIDs() const override { return ids_; }
  const ManagerDefinition* Find(int id) const override;

 private:
  std::vector<int> ids_;
  std::map<int, ManagerDefinition> managers_;
};

// The table "ManagerRarity": the chance that a hire is of each rank.
class ManagerRarityImporter final {
 public:
  ManagerRarityImporter();

  ManagerRank RollRank() const { return ChooseByRandom(chances_); }

 private:
  std::vector<ProportionValue<ManagerRank>> chances_;
};

struct ManagerEffectValues {
  double Strength = 1;
  int DurationSeconds = 0;
  int CooldownSeconds = 0;
};

// The table "ManagerEffect", which has a row for each effect at each rank.
class ManagerEffectImporter final {
 public:
  ManagerEffectImporter();

  const ManagerEffectValues& Get(ManagerEffect effect, ManagerRank rank) const;

 private:
  std::map<std::pair<ManagerEffect, ManagerRank>, ManagerEffectValues> values_;
};

}  // namespace lw
