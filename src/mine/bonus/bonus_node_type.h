/*
 * Names the kinds of node in the bonus tree and turns a kind and an id into one readable key. The
 * order of the enumerators carries meaning: CompleteStrategyOf in bonus_tree.cpp treats stretches
 * of them as ranges, and AddAreaChains in bonus_tree_installer.cpp steps through four neighbours
 * in each fire skill, manager and complete group by adding 0 to 3. So a new kind belongs outside
 * those groups, and reordering one group means reordering its two partners in the same way.
 * Otherwise a node would silently get another formula or another parent.
 */
#pragma once

#include <string>

#include "engine/core/enum.h"

namespace lw {

// A node is found by its kind and an id: a mine, a shaft's tier, a continent, a mine or gem type, or 0 for one that
// exists once. bonus_tree_installer.cpp shows how they hang together.
LW_ENUM(BonusNodeType, Root = 0, Everything, IdleCash, Continent, ContinentIncomePassive, Mine, MineIdleCash,
        MineIncomePassive, AllCorridors, FireSkillAllCorridorsUpgradeCostReduction, FireSkillAllCorridorsCapacityBonus,
        FireSkillAllCorridorsSpeedBonus, FireSkillAllCorridorsGainPerSecondBonus,
        NormalManagerCorridorUpgradeCostReduction, NormalManagerCorridorCapacityBonus, NormalManagerCorridorSpeedBonus,
        NormalManagerCorridorGainPerSecondBonus, CompleteCorridorUpgradeCostReduction, CompleteCorridorCapacityBonus,
        CompleteCorridorSpeedBonus, CompleteCorridorGainPerSecondBonus, CorridorGainPerSecond, CorridorCapacity,
        Elevator, FireSkillElevatorUpgradeCostReduction, FireSkillElevatorCapacityBonus, FireSkillElevatorSpeedBonus,
        FireSkillElevatorLoadingSpeedBonus, NormalManagerElevatorUpgradeCostReduction,
        NormalManagerElevatorCapacityBonus, NormalManagerElevatorMovementSpeedBonus,
        NormalManagerElevatorLoadingSpeedBonus, CompleteElevatorUpgradeCostReduction, CompleteElevatorCapacityBonus,
        CompleteElevatorMovementSpeedBonus, CompleteElevatorLoadingSpeedBonus, ElevatorLoadingSpeed, ElevatorCapacity,
        Warehouse, FireSkillWarehouseUpgradeCostReduction, FireSkillWarehouseWorkerCapacityBonus,
        FireSkillWarehouseWorkerLoadingSpeedBonus, FireSkillWarehouseWorkerWalkingSpeedBonus,
        NormalManagerWarehouseUpgradeCostReduction, NormalManagerWarehouseCapacityBonus,
        NormalManagerWarehouseLoadingSpeedBonus, NormalManagerWarehouseWalkingSpeedBonus,
        CompleteWarehouseUpgradeCostReduction, CompleteWarehouseCapacityBonus, CompleteWarehouseLoadingSpeedBonus,
        CompleteWarehouseWalkingSpeedBonus, WarehouseLoadingSpeed, WarehouseCapacity, UnlockCostCorridorBonus,
        SuperManagerRegionUnlockCostBonus, RegionUnlockCostBonus, MineShaftBeamPassive, ElevatorBeamPassive,
        ContinentRegionUnlockCostBonus, HiringSuperManagerCostReduction, LevelingUpSuperManagerCostReduction,
        PromotingSuperManagerCostReduction, GroundWorkerResourceMultiplier, GemRewardBonus, RegionUnlockAdReduction,
        MineTypeRegionUnlockAdReduction, PrestigeCostReduction, ContinentPrestigeCostReduction, RegionUnlockDuration,
        MineTypeRegionUnlockDuration, WarehouseUpgradeCostReduction, ElevatorUpgradeCostReduction,
        MineshaftUpgradeCostReduction, ContinentUpgradeCostReduction, AllUpgradeCostReduction, AllGemRewardBonus);

// The node's key, such as "Mine3".
inline std::string GetName(BonusNodeType type, int id) {
  // The parts are joined without a separator, and the id is written even when it is 0, so the root
  // is called "Root0". The tree looks its nodes up by the pair of kind and id; this text serves
  // error messages and the printed path.
  return EnumName(type) + std::to_string(id);
}

}  // namespace lw
