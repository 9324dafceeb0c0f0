#pragma once

#include "engine/core/enum.h"

namespace lw {

// The mainland's currencies: green, blue and red.
LW_ENUM(GemType, RegularGem = 0, IceGem = 1, FireGem = 2);

}  // namespace lw
