#pragma once

#include "engine/core/enum.h"

namespace lw {

LW_ENUM(KeyResourceType, Bronze = 1, Silver = 2, Gold = 3);
LW_ENUM(ImpossibleMineState, ComingSoon = -1, Hidden = 0, Locked = 1, Unlocked = 3, Active = 10);
LW_ENUM(ImpossibleRewardState, Locked = 0, ReadyToUnlock = 1, Unlocked = 2);

}  // namespace lw
