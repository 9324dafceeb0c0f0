/*
 * Turns super manager ids, enum values and strengths into localized display text. Most methods
 * build a localization key from an enum name or from the id's offset above 10000 and look it up,
 * so enum names and ids are part of the contract with the translations. Strengths are first
 * formatted to text by the ToStrengthFormat methods and then passed as strings into the
 * descriptions. The methods keep no state, but their results depend on the current language.
 */
#include "features/mainland/super_managers/ui/super_manager_texts.h"

#include <cmath>

#include "engine/core/errors.h"
#include "engine/core/numeric.h"
#include "features/mainland/super_managers/super_managers_interfaces.h"
#include "localization/localization_store.h"
#include "localization/script_localization.h"

namespace lw {

namespace {

// Pads to at least two digits: 7 gives "07", 12 gives "12", and 100 would stay "100".
std::string TwoDigits(int number) {
  return number < 10 ? "0" + std::to_string(number) : std::to_string(number);
}

// A share becomes percent, so 0.25 gives 25, while a factor such as 2.5 stays as it is.
double InDisplayUnit(double strength, bool usesPercentage) {
  return usesPercentage ? strength * 100 : strength;
}

// The key joins the kind and the enumerator's name, as in "PassiveLocked_MineShaftBeam". Renaming
// an enumerator therefore needs its three terms, Locked, Unlocked and Info, renamed too.
std::string PassiveTerm(std::string_view kind, SuperManagerPassiveType passive) {
  return ScriptLocalization::Get("Passive" + std::string(kind) + "_" + EnumName(passive));
}

}  // namespace

std::string SuperManagerTexts::RarityName(SuperManagerRarity rarity) {
  switch (rarity) {
    case SuperManagerRarity::Common: return ScriptLocalization::Get("RarityTypeCommon");
    case SuperManagerRarity::Rare: return ScriptLocalization::Get("RarityTypeRare");
    case SuperManagerRarity::Epic: return ScriptLocalization::Get("RarityTypeEpic");
    case SuperManagerRarity::Legendary: return ScriptLocalization::Get("RarityTypeLegendary");
  }
  throw ArgumentOutOfRangeError("rarity: " + std::to_string(static_cast<int>(rarity)));
}

std::string SuperManagerTexts::AreaName(ManagerArea area) {
  switch (area) {
    case ManagerArea::Corridor: return ScriptLocalization::Get("Mine Shaft");
    case ManagerArea::Elevator: return ScriptLocalization::Get("Elevator");
    case ManagerArea::Ground: return ScriptLocalization::Get("Warehouse");
  }
  // Unlike RarityName, an unknown area yields an empty text and does not throw.
  return "";
}

std::string SuperManagerTexts::EffectDescriptionKey(int superManagerId, SuperManagerDescriptionType type) {
  return "SuperManagerEffectDescription" + EnumName(type) + TwoDigits(superManagerId - 10000);
}

std::string SuperManagerTexts::EffectDescription(int superManagerId, SuperManagerDescriptionType type,
                                                 const std::string& strength) {
  const std::string key = EffectDescriptionKey(superManagerId, type);
  // Asking for the term first makes a missing translation come out as an empty text.
  if (!LocalizationStore::Get().HasTerm(key)) return "";
  const std::vector<std::string> values = DescriptionParameters(superManagerId, strength);
  std::string text = ScriptLocalization::Get(key);
  for (std::size_t i = 0; i < values.size(); ++i) {
    const std::string placeholder = "{" + std::to_string(i) + "}";
    // The search resumes behind the inserted value. If it resumed at the same place, a value that
    // itself contained "{0}" would be replaced forever.
    for (std::size_t at = text.find(placeholder); at != std::string::npos; at = text.find(placeholder, at))
      text.replace(at, placeholder.size(), values[i]), at += values[i].size();
  }
  return text;
}

std::vector<std::string> SuperManagerTexts::DescriptionParameters(int superManagerId, const std::string& strength) {
  // The order of the values matters, as the index is the placeholder's number: for the dividend
  // {0} is the strength as cash and {1} the period, for the others {0} is the bare strength.
  if (superManagerId != static_cast<int>(SuperManagerType::Dividend)) return {strength};
  return {Format("{0}x {1}", strength, ScriptLocalization::Cash()), ToText(DividendPeriodSeconds)};
}

// Ids not listed count as factors, so a new effect measured as a share has to be added here or
// 0.25 would show as 0.25 and not as 25.
bool SuperManagerTexts::IsPercentageEffect(int superManagerId) {
  switch (static_cast<SuperManagerType>(superManagerId)) {
    case SuperManagerType::Bargain:
    case SuperManagerType::Thrift:
    case SuperManagerType::Discount:
    case SuperManagerType::Beam: return true;
    default: return false;
  }
}

std::string SuperManagerTexts::OneLiner(int superManagerId) {
  return ScriptLocalization::Get("SuperManagerOneLiner" + TwoDigits(superManagerId - 10000));
}

std::string SuperManagerTexts::LockedPassive(SuperManagerPassiveType passive) {
  return PassiveTerm("Locked", passive);
}

std::string SuperManagerTexts::UnlockedPassive(SuperManagerPassiveType passive, const std::string& strength) {
  std::string text = PassiveTerm("Unlocked", passive);
  // Fills the first "{0}" only, and returns a text without one unchanged. The 3 is the
  // placeholder's length.
  if (const std::size_t at = text.find("{0}"); at != std::string::npos) text.replace(at, 3, strength);
  return text;
}

std::string SuperManagerTexts::PassiveEffectDescription(SuperManagerPassiveType passive) {
  return PassiveTerm("Info", passive);
}

bool SuperManagerTexts::IsPercentagePassive(SuperManagerPassiveType passive) {
  switch (passive) {
    case SuperManagerPassiveType::ShaftUpgradeCostReduction:
    case SuperManagerPassiveType::ElevatorUpgradeCostReduction:
    case SuperManagerPassiveType::WarehouseUpgradeCostReduction:
    case SuperManagerPassiveType::BarrierUnlockCostReduction:
    case SuperManagerPassiveType::ShaftUnlockCostReduction:
    case SuperManagerPassiveType::MineShaftBeam:
    case SuperManagerPassiveType::ElevatorBeam: return true;
    default: return false;
  }
}

// Cuts after the second decimal of the displayed unit, not of the raw share: 0.12345 in percent is
// 12.345, then 1234.5, floored to 1234, and shows as 12.34.
std::string SuperManagerTexts::ToStrengthFormatFloored(double strength, bool usesPercentage, bool withSuffix) {
  // A hair above the value keeps 25.6 from becoming 25.59 through its binary form.
  const double value = std::floor(InDisplayUnit(strength, usesPercentage) * 100 + 1e-7) / 100;
  return AsStrength(value, usesPercentage, withSuffix);
}

std::string SuperManagerTexts::ToStrengthFormatRounded(double strength, bool usesPercentage, bool withSuffix) {
  // A factor of 1.239 becomes 123.9, rounds to 124 and shows as 1.24, where the floored form shows
  // 1.23.
  const double value = Round(InDisplayUnit(strength, usesPercentage) * 100) / 100;
  return AsStrength(value, usesPercentage, withSuffix);
}

// Expects a value already in its display unit: the flag chooses the suffix here and does not
// multiply by 100 again.
std::string SuperManagerTexts::AsStrength(double value, bool usesPercentage, bool withSuffix) {
  const std::string number = ToText(value);
  if (!withSuffix) return number;
  return number + (usesPercentage ? "%" : "x");
}

}  // namespace lw
