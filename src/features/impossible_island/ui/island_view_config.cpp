#include "features/impossible_island/ui/island_view_config.h"

#include <algorithm>
#include <string>

#include "engine/core/errors.h"

namespace lw {

std::optional<ImpossibleMeterDifficultySettings> ImpossibleIslandConfig::GetDifficultySettingsForDistrictId(
    int districtId) const {
  const auto found = std::ranges::find(Difficulties, districtId, &ImpossibleMeterDifficultySettings::DistrictId);
  if (found == Difficulties.end()) return std::nullopt;
  return *found;
}

namespace {

const ImpossibleIslandGateLook& GateLook(const std::vector<ImpossibleIslandGateLook>& gates, int gateId) {
  const auto found = std::ranges::find(gates, gateId, &ImpossibleIslandGateLook::GateId);
  if (found == gates.end())
    throw ContentError("config/impossible_island_view.json", 0, "no look for gate " + std::to_string(gateId));
  return *found;
}

}  // namespace

Sprite ImpossibleIslandConfig::GateRewardIcon(int gateId) const {
  return Sprite::Named(GateLook(Gates, gateId).RewardIcon);
}

bool ImpossibleIslandConfig::IsGateEnabled(int gateId) const {
  return GateLook(Gates, gateId).Enabled;
}

Sprite ImpossibleIslandConfig::GateSprite(MilestoneStates state) const {
  const auto index = static_cast<std::size_t>(state);
  if (index >= GateSprites.size())
    throw ContentError("config/impossible_island_view.json", 0, "no gate sprite for " + std::string(EnumName(state)));
  return Sprite::Named(GateSprites[index]);
}

Color ImpossibleMineMedalConfig::PossibleColor() const {
  const std::optional<Color> color = Color::Parse(PossibleMedalColor);
  if (!color) throw ContentError("config/impossible_medals.json", 0, "PossibleMedalColor is no colour");
  return *color;
}

}  // namespace lw
