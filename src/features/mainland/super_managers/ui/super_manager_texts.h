#pragma once

#include <string>
#include <vector>

#include "features/mainland/super_managers/super_managers_interfaces.h"

namespace lw {

LW_ENUM(SuperManagerDescriptionType, Short = 0, Long = 1);

// The texts of super managers: rarities, active effects, passives and strengths.
struct SuperManagerTexts {
  // "Common" to "Legendary"; throws ArgumentOutOfRangeError for another value.
  static std::string RarityName(SuperManagerRarity rarity);
  // "Mine Shaft", "Elevator" or "Warehouse".
  static std::string AreaName(ManagerArea area);

  // "SuperManagerEffectDescriptionShort01" for 10001, and so on.
  static std::string EffectDescriptionKey(int superManagerId, SuperManagerDescriptionType type);
  // The text of that key filled with the strength and whatever else the effect's text names; empty where the language
  // has none.
  static std::string EffectDescription(int superManagerId, SuperManagerDescriptionType type,
                                       const std::string& strength);
  // The values that an effect's description shows: its strength, and for the dividend the strength as cash and how
  // often it pays.
  static std::vector<std::string> DescriptionParameters(int superManagerId, const std::string& strength);
  // Cost reductions and the beam are shares of a whole, shown in percent; the other effects are factors.
  static bool IsPercentageEffect(int superManagerId);
  // The one-line flavour text of a super manager.
  static std::string OneLiner(int superManagerId);

  // The passive's name while it is locked, its line with the strength once unlocked, and what it does.
  static std::string LockedPassive(SuperManagerPassiveType passive);
  static std::string UnlockedPassive(SuperManagerPassiveType passive, const std::string& strength);
  static std::string PassiveEffectDescription(SuperManagerPassiveType passive);
  // Cost reductions and beams are shares, shown in percent; the others are factors.
  static bool IsPercentagePassive(SuperManagerPassiveType passive);

  // A strength (a factor, or a share when in percent) with two decimals, floored or rounded half to even; with the
  // suffix "%" or "x".
  static std::string ToStrengthFormatFloored(double strength, bool usesPercentage, bool withSuffix);
  static std::string ToStrengthFormatRounded(double strength, bool usesPercentage, bool withSuffix);
  static std::string AsStrength(double value, bool usesPercentage, bool withSuffix);
};

}  // namespace lw
