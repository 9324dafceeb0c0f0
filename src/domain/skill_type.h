#pragma once

#include "engine/core/enum.h"

namespace lw {

// The skill trees, one for each continent.
LW_ENUM(SkillType, Regular = 0, Ice = 1, Fire = 2, Dawn = 3, Dusk = 4, Ancient = 5);

// What a reset of the skills takes back: one tree (the numbers of SkillType), or all six.
LW_ENUM(SkillTreeResetType, Regular = 0, Ice = 1, Fire = 2, Dawn = 3, Dusk = 4, Ancient = 5, All = 1000);

}  // namespace lw
