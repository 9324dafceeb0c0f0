/*
 * Turns the highest unlocked super mine into one visibility flag per gem, recomputed whenever that
 * mine changes, so the HUD's questions are plain lookups into the prepared flags.
 */
#include "features/mainland/super_mines/ui/mainland_hud.h"

#include <algorithm>

namespace lw {
namespace {

// Assumes the HUD's gem types run consecutively in the order the constructor fills visible_:
// RegularGem gives 0, FireGem gives 2.
int GemIndex(HudResourceType type) {
  return static_cast<int>(type) - static_cast<int>(HudResourceType::RegularGem);
}

}  // namespace

SuperMineGemVisibilitySource::SuperMineGemVisibilitySource(const IMainlandData& data, IMainlandSystemStateModel& state,
                                                           IDisposer& disposer)
    : data_(data) {
  for (const GemType gem : {GemType::RegularGem, GemType::IceGem, GemType::FireGem}) {
    visible_.push_back(state.HighestUnlockedSuperMineId()
                           .Select([this, gem](int highest) { return IsDisplayed(gem, highest); })
                           .DistinctUntilChanged()
                           .ToReadOnlyProperty(disposer));
  }
}

bool SuperMineGemVisibilitySource::Decides(HudResourceType type) const {
  return type >= HudResourceType::RegularGem && type <= HudResourceType::FireGem;
}

// Ask only for types that Decides accepts; for others the index falls outside visible_ and at()
// throws.
ReadOnlyProperty<bool> SuperMineGemVisibilitySource::Visible(HudResourceType type) const {
  return visible_.at(GemIndex(type));
}

bool SuperMineGemVisibilitySource::IsDisplayed(GemType gem, int highestUnlockedId) const {
  const std::vector<int>& ordered = data_.OrderedSuperMinesIds();
  if (ordered.empty()) return false;
  // An id of 0 means nothing is unlocked yet.
  const int mine = highestUnlockedId == 0 ? ordered.front() : highestUnlockedId;
  const std::vector<GemType> displayed =
      data_.GetDisplayedGemTypes(data_.GetDifficultyType(mine), data_.GetBlockId(mine));
  return std::ranges::find(displayed, gem) != displayed.end();
}

}  // namespace lw
