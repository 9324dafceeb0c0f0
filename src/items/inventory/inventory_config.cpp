/*
 * Turns the configured colour texts into colours and decides by a boost's strength which colour it
 * gets and whether it is hidden.
 */
#include "items/inventory/inventory_config.h"

#include <algorithm>

#include "engine/core/errors.h"

namespace lw {

Color ParseConfigColor(const std::string& text) {
  const std::optional<Color> color = Color::Parse(text);
  if (!color) throw ContentError("config/inventory.json", 0, "not a colour: " + text);
  return *color;
}

Color InventoryConfig::GetColor(double factor) const {
  std::string color = DefaultColor;
  int best = -1;
  for (const BoostTier& tier : BoostTiers) {
    // The tiers need no order: with 10, 2 and 5, a factor of 7 passes over 10, takes 2, then 5.
    if (best < tier.MinFactor && factor >= tier.MinFactor) {
      best = tier.MinFactor;
      color = tier.Color;
    }
  }
  return ParseConfigColor(color);
}

bool InventoryConfig::IsHidden(double factor) const {
  return std::ranges::count(HiddenBoosts, static_cast<int>(factor)) > 0;
}

}  // namespace lw
