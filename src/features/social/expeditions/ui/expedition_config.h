#pragma once

#include <string>
#include <vector>

#include "engine/core/geometry.h"
#include "engine/json/fields.h"

namespace lw {

struct ExpeditionRarityLook {
  int Rarity = 1;
  std::string Color;
  // Of an expedition's rewards, the last HiddenRewards are hidden and the GenericRewards before them shown by kind.
  int GenericRewards = 0;
  int HiddenRewards = 0;
  LW_FIELDS(Rarity, Color, GenericRewards, HiddenRewards)
};

// How expeditions look: content/config/expeditions.json.
struct ExpeditionConfig {
  std::vector<ExpeditionRarityLook> Rarities;
  // The steps to which a super cash reward is rounded up for its "up to" text.
  std::vector<int> SuperCashRewardTiers;
  std::string BuildingBannerColorLocked = "#a9abba";
  std::string BuildingBannerColorUnlocked = "#5cc43d";
  std::string TimerTextColor = "#fffaf0";
  std::string TimerDoneColor = "#a4ec6b";
  LW_FIELDS(Rarities, SuperCashRewardTiers, BuildingBannerColorLocked, BuildingBannerColorUnlocked, TimerTextColor,
            TimerDoneColor)

  // A rarity without its row looks as the first row does.
  const ExpeditionRarityLook& Look(int rarity) const;
  Color GetColor(int rarity) const;
  // The first tier not below the amount; 0 when none is.
  int GetSuperCashRewardTier(double amount) const;
  static Color ColorOf(const std::string& text);
};

}  // namespace lw
