#pragma once

#include "engine/core/enum.h"

namespace lw {

// How many levels one upgrade buys.
LW_ENUM(UpgradeFactor, X1 = 0, X10 = 1, X50 = 2, Max = 3);

}  // namespace lw
