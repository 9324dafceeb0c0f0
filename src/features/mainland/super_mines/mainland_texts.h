#pragma once

#include <string>

#include "domain/cash_type.h"
#include "domain/hud_resource_type.h"
#include "domain/mainland_types.h"

namespace lw {

// The mainland's enumerations as texts, shards and HUD counters. A value outside its enumeration throws
// ArgumentOutOfRangeError.

namespace GemTypeExtensions {
HudResourceType ToHudResourceType(GemType gemType);
}  // namespace GemTypeExtensions

namespace MainlandDifficultiesExtensions {
std::string GetLocalizedString(MainlandDifficulty difficulty);
// The name in its colour: green, cyan or red.
std::string GetLocalizedColorizedString(MainlandDifficulty difficulty);
CashType ToShardsType(MainlandDifficulty difficulty);
std::string ToLocalizedShardsType(MainlandDifficulty difficulty);
}  // namespace MainlandDifficultiesExtensions

namespace SuperMineBlockExtensions {
// The block's name in the current language: "Coast", "River", ...
std::string GetLocalizedString(MainlandBlockType block);
}  // namespace SuperMineBlockExtensions

}  // namespace lw
