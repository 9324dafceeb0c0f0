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

Sprite ImpossibleIslandConfig::GateRewardIcon(int gateId) const {
  const auto found = std::ranges::find(Gates, gateId, &ImpossibleIslandGateLook::GateId);
  if (found == Gates.end())
    throw ContentError("config/impossible_island_view.json", 0, "no look for gate " + std::to_string(gateId));
  return Sprite::Named(found->RewardIcon);
}

Color ImpossibleMineMedalConfig::PossibleColor() const {
  const std::optional<Color> color = Color::Parse(PossibleMedalColor);
  if (!color) throw ContentError("config/impossible_medals.json", 0, "PossibleMedalColor is no colour");
  return *color;
}

}  // namespace lw
