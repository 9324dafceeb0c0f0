#pragma once

namespace lw {

// One-shot flags that the mainland carries across a reload of the game scene. They live as long as the savegame level,
// and are not stored.
struct InterSceneStateModel {
  bool ShouldOpenMainlandMinePanel = false;
  bool ShouldPlayLevelUnlockCelebration = false;
  bool ShouldPlayBlockUnlockCelebration = false;
};

}  // namespace lw
