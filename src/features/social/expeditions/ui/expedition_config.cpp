/*
 * Answers look-ups in the expedition config by linear search, with a fallback for each miss, so
 * callers need no error path.
 */
#include "features/social/expeditions/ui/expedition_config.h"

#include <algorithm>

namespace lw {

const ExpeditionRarityLook& ExpeditionConfig::Look(int rarity) const {
  static const ExpeditionRarityLook plain;
  const auto found = std::ranges::find(Rarities, rarity, &ExpeditionRarityLook::Rarity);
  if (found != Rarities.end()) return *found;
  return Rarities.empty() ? plain : Rarities.front();
}

Color ExpeditionConfig::GetColor(int rarity) const {
  return ColorOf(Look(rarity).Color);
}

int ExpeditionConfig::GetSuperCashRewardTier(double amount) const {
  // Relies on tiers listed in ascending order: with 10, 50 and 100, an amount of 30 gives 50.
  const auto found = std::ranges::find_if(SuperCashRewardTiers, [amount](int tier) { return tier >= amount; });
  return found == SuperCashRewardTiers.end() ? 0 : *found;
}

Color ExpeditionConfig::ColorOf(const std::string& text) {
  return Color::Parse(text).value_or(Color{});
}

}  // namespace lw
