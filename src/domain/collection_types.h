#pragma once

#include "engine/core/enum.h"

namespace lw {

LW_ENUM(CollectibleState, Locked = 0, Unlocked = 1, Active = 2);
LW_ENUM(ChestType, Tutorial = 0, Normal = 1, Rare = 2, Epic = 3, Legendary = 4, CorridorCommonTargetChest = 1010,
        CorridorRareTargetChest = 1020, CorridorEpicTargetChest = 1030, CorridorLegendaryTargetChest = 1040,
        GroundCommonTargetChest = 1050, GroundRareTargetChest = 1060, GroundEpicTargetChest = 1070,
        GroundLegendaryTargetChest = 1080, ElevatorCommonTargetChest = 1090, ElevatorRareTargetChest = 1100,
        ElevatorEpicTargetChest = 1110, ElevatorLegendaryTargetChest = 1120);

}  // namespace lw
