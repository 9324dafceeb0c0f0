#pragma once

#include "engine/core/enum.h"

namespace lw {

// The states of the three production machines.
LW_ENUM(CorridorWorkerState, Idle = 0, Clicked = 1, WalkingFromStorageToStones = 2, WorkingOnStones = 3,
        WalkingFromStonesToStorage = 4);
LW_ENUM(ElevatorState, WaitingOnTop = 0, OnWayDown = 1, OnWayUp = 2, Loading = 3, UnloadingOnTop = 4);
LW_ENUM(GroundWorkerState, Waiting = 0, Clicked = 1, WalkingToHouse = 2, WalkingToElevator = 3, Loading = 4,
        Unloading = 5);

// Production boosts.
LW_ENUM(BuffType, Additive = 0, Multiplicative = 1);
LW_ENUM(BuffState, Passiv = 0, Active = 1, Expired = 2);

// The barrier before a mine's next region.
LW_ENUM(UnlockState, NotPossibleNotEnoughTiers = 0, NotPossibleNoMoney = 1, NotPossibleAllRegionsUnlocked = 2,
        Possible = 3, Unlocking = 4, Unlocked = 5);

}  // namespace lw
