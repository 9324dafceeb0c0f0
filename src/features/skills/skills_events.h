#pragma once

#include "features/skills/skills_interfaces.h"

namespace lw {

struct SkillNodeConfig;

// A level of a node was bought with skill points.
struct SkillBoughtEvent {};

// A node's level rose above 0, as the tree panel shows it; `IsUnlock` when it is now 1. `Config` may be null.
struct SkillUnlockedEvent {
  ISkillNodeModel* Model = nullptr;
  const SkillNodeConfig* Config = nullptr;
  bool IsUnlock = false;
};

// The skill building is being bought: listeners still see it locked and the cash unreduced.
struct SkillBuildingBoughtEvent {};

// A reset has paid and given the points back; the nodes of the tree (or of all, for All) go back to level 0 on it.
struct SkillTreeResettingEvent {
  SkillTreeResetType ResetType = SkillTreeResetType::Regular;
};
// A reset is complete.
struct SkillTreeResetEvent {};

// The game-scene build is past the collectibles, long after the trees were built.
struct SkillFactoryInitializedEvent {};

}  // namespace lw
