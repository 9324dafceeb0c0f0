#pragma once

#include "engine/core/enum.h"

namespace lw {

// Where a manager works: in a shaft, at the warehouse or at the elevator.
LW_ENUM(ManagerArea, Corridor = 1, Ground = 2, Elevator = 3);

// The state of a manager's timed effect.
LW_ENUM(EffectStateType, Ready = 0, Active = 1, Cooldown = 2);

LW_ENUM(Gender, Male = 0, Female = 1);

}  // namespace lw
