#pragma once

#include <string>
#include <vector>

#include "domain/cash_type.h"
#include "domain/mine_types.h"
#include "domain/skill_type.h"
#include "engine/assets/sprite.h"
#include "engine/json/fields.h"

namespace lw {

// content/config/continents.json. Asking for a sprite that has no entry throws KeyNotFoundError.
struct ContinentConfig {
  struct Entry {
    ContinentType Continent = ContinentType::Regular;
    CashType Cash = CashType::Regular;
    SkillType Skill{};
    std::string CashIcon;
    std::string SkillIcon;
    // For the popup that announces the continent.
    std::string Picture;
    LW_FIELDS(Continent, Cash, Skill, CashIcon, SkillIcon, Picture)
  };

  Sprite GetCashSprite(CashType cash) const;
  Sprite GetSkillpointIcon(SkillType skill) const;
  Sprite GetContinentUnlockSprite(ContinentType continent) const;

  // A continent beyond the last enabled one shows only as a teaser.
  bool IsContinentEnabled(ContinentType continent) const { return MaxEnabledContinentType >= continent; }
  // For the developer tools.
  void ToggleAncientContinent();

  std::vector<Entry> Continents;
  ContinentType MaxEnabledContinentType = ContinentType::Ancient;
  LW_FIELDS(Continents, MaxEnabledContinentType)
};

}  // namespace lw
