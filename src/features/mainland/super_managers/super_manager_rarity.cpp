/*
 * Ranks a rarity by adding 3 to its enum value, so Common at 1 gives 4, after rejecting values
 * outside Common to Legendary.
 */
#include "features/mainland/super_managers/super_manager_rarity.h"

#include "engine/core/errors.h"

namespace lw {

int SuperManagerPriority(SuperManagerRarity rarity) {
  const int value = static_cast<int>(rarity);
  if (value < static_cast<int>(SuperManagerRarity::Common) || value > static_cast<int>(SuperManagerRarity::Legendary)) {
    throw ArgumentOutOfRangeError("Error! No data for SuperManagerRarity: " + EnumName(rarity));
  }
  return value + 3;
}

}  // namespace lw
