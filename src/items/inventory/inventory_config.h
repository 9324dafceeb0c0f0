#pragma once

#include <string>
#include <vector>

#include "engine/core/geometry.h"
#include "engine/json/fields.h"

namespace lw {

struct BoostTier {
  int MinFactor = 0;
  std::string Color;
  LW_FIELDS(MinFactor, Color)
};

// content/config/inventory.json: the colours of the inventory, and the strengths whose slot shows only while they run.
struct InventoryConfig {
  std::vector<BoostTier> BoostTiers;
  std::string DefaultColor;
  std::string PrimaryBoostColor;
  std::string SecondaryBoostColor;
  std::string InstantCashPrimaryColor;
  std::string InstantCashSecondaryColor;
  std::vector<int> HiddenBoosts;
  LW_FIELDS(BoostTiers, DefaultColor, PrimaryBoostColor, SecondaryBoostColor, InstantCashPrimaryColor,
            InstantCashSecondaryColor, HiddenBoosts)

  // The colour of the tier with the highest MinFactor not above the factor (the first of equal ones), else the
  // default.
  lw::Color GetColor(double factor) const;
  // A strength is hidden when the list holds it with its fraction dropped.
  bool IsHidden(double factor) const;
};

// Throws ContentError for a text that is no colour.
Color ParseConfigColor(const std::string& text);

}  // namespace lw
