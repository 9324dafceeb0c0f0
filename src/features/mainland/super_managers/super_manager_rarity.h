#pragma once

#include "features/mainland/super_managers/super_managers_interfaces.h"

namespace lw {

// Where super managers stand among all managers: after the normal ranks 1 to 3, Common 4 to Legendary 7. Throws
// ArgumentOutOfRangeError for another value.
int SuperManagerPriority(SuperManagerRarity rarity);

}  // namespace lw
