/*
 * Finds a continent's sprites by cash, skill or continent type through one shared search over the
 * configured entries.
 */
#include "map/model/map_config.h"

#include <algorithm>

#include "engine/core/errors.h"

namespace lw {
namespace {

// The member pointer picks the field to compare, and the first entry that matches wins if several
// do.
template <class Key>
const ContinentConfig::Entry& EntryWith(const ContinentConfig& config, Key ContinentConfig::Entry::*field, Key key) {
  const auto found = std::ranges::find(config.Continents, key, field);
  if (found == config.Continents.end()) throw KeyNotFoundError("No continent is configured for " + EnumName(key));
  return *found;
}

}  // namespace

Sprite ContinentConfig::GetCashSprite(CashType cash) const {
  return Sprite::Named(EntryWith(*this, &Entry::Cash, cash).CashIcon);
}

Sprite ContinentConfig::GetSkillpointIcon(SkillType skill) const {
  return Sprite::Named(EntryWith(*this, &Entry::Skill, skill).SkillIcon);
}

Sprite ContinentConfig::GetContinentUnlockSprite(ContinentType continent) const {
  return Sprite::Named(EntryWith(*this, &Entry::Continent, continent).Picture);
}

// Anything but Ancient becomes Ancient, so two calls starting from Regular end at Dusk and not at
// Regular.
void ContinentConfig::ToggleAncientContinent() {
  MaxEnabledContinentType =
      MaxEnabledContinentType == ContinentType::Ancient ? ContinentType::Dusk : ContinentType::Ancient;
}

}  // namespace lw
