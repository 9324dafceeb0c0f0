#pragma once

#include <string>

#include "domain/cash_type.h"
#include "domain/hud_resource_type.h"
#include "domain/island_types.h"
#include "domain/mine_types.h"

// What a kind of HUD resource stands for. A kind that has no answer throws ArgumentOutOfRangeError.
namespace lw::HudResourceTypeMethods {

bool IsGem(HudResourceType type);
// The cash and the skill points of the six continents.
bool IsForNormalContinents(HudResourceType type);

// For the continents' cash and that of the impossible island.
CashType ToCashType(HudResourceType type);
// Whatever belongs neither to a continent nor to the island counts as Super.
ContinentType ToContinentType(HudResourceType type);
HudResourceType KeyTypeToHudResourceType(KeyResourceType key);

// Empty for gems, skill points and keys.
std::string GetLocalizedName(HudResourceType type);

}  // namespace lw::HudResourceTypeMethods
