/*
 * Answers lookups on the island's view settings, turning a district, gate or milestone into an
 * angle, word, sprite or colour. Lists are searched by id or indexed by the milestone's numeric
 * value. A district without an entry gives an empty result, while a missing gate, word or sprite
 * throws a content error naming it.
 */
#include "features/impossible_island/ui/island_view_config.h"

#include <algorithm>
#include <string>
#include <string_view>

#include "engine/core/errors.h"

namespace lw {

std::optional<ImpossibleMeterDifficultySettings> ImpossibleIslandConfig::GetDifficultySettingsForDistrictId(
    int districtId) const {
  const auto found = std::ranges::find(Difficulties, districtId, &ImpossibleMeterDifficultySettings::DistrictId);
  if (found == Difficulties.end()) return std::nullopt;
  return *found;
}

std::string ImpossibleIslandGateLook::GetFlavorTerm(MilestoneStates state) const {
  if (state == MilestoneStates::LockedArea) return {};
  // The words start one state later than the sprites, as the locked state has none: value 1 reads
  // entry 0, and with three words value 4 gives index 3 and throws.
  const auto index = static_cast<std::size_t>(state) - 1;
  if (index >= FlavorTerms.size())
    throw ContentError("config/impossible_island_view.json", 0,
                       "gate " + std::to_string(GateId) + " has no word for " + std::string(EnumName(state)));
  return FlavorTerms[index];
}

// The reference points into Gates and holds only while that list is unchanged.
const ImpossibleIslandGateLook& ImpossibleIslandConfig::GetGateConfig(int gateId) const {
  const auto found = std::ranges::find(Gates, gateId, &ImpossibleIslandGateLook::GateId);
  if (found == Gates.end())
    throw ContentError("config/impossible_island_view.json", 0, "no look for gate " + std::to_string(gateId));
  return *found;
}

Sprite ImpossibleIslandConfig::GateRewardIcon(int gateId) const {
  return Sprite::Named(GetGateConfig(gateId).RewardIcon);
}

Sprite ImpossibleIslandConfig::GetMilestoneSprite(int gateId) const {
  return Sprite::Named(GetGateConfig(gateId).SpriteMilestonePopup);
}

// An unknown gate throws here too; it does not count as disabled.
bool ImpossibleIslandConfig::IsGateEnabled(int gateId) const {
  return GetGateConfig(gateId).Enabled;
}

namespace {

// Indexed without a shift, so the lists need a sprite for the locked state as well. The list's
// name serves only the error text.
Sprite MilestoneSprite(const std::vector<std::string>& sprites, MilestoneStates state, std::string_view list) {
  const auto index = static_cast<std::size_t>(state);
  if (index >= sprites.size()) {
    throw ContentError("config/impossible_island_view.json", 0,
                       std::string(list) + " has no sprite for " + std::string(EnumName(state)));
  }
  return Sprite::Named(sprites[index]);
}

}  // namespace

Sprite ImpossibleIslandConfig::GateSprite(MilestoneStates state) const {
  return MilestoneSprite(GateSprites, state, "GateSprites");
}

Sprite ImpossibleIslandConfig::GetEvilBuildingSprite(MilestoneStates state) const {
  return MilestoneSprite(EvilBuildingSprites, state, "EvilBuildingSprites");
}

// Only the chosen list is read, so a gap in the other goes unnoticed here.
Sprite ImpossibleIslandConfig::GateLookAt(int gateId, MilestoneStates state) const {
  return GetGateConfig(gateId).IsEvilBuilding ? GetEvilBuildingSprite(state) : GateSprite(state);
}

// Parsed on each call, so an unreadable colour throws when it is first asked for.
Color ImpossibleMineMedalConfig::PossibleColor() const {
  const std::optional<Color> color = Color::Parse(PossibleMedalColor);
  if (!color) throw ContentError("config/impossible_medals.json", 0, "PossibleMedalColor is no colour");
  return *color;
}

}  // namespace lw
