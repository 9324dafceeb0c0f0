#pragma once

#include <vector>

#include "domain/skill_type.h"
#include "engine/core/callback.h"
#include "engine/core/geometry.h"
#include "features/skills/skills_interfaces.h"

namespace lw {

// The tree view is generated from "SkillNode": each node stands one step from its parent in the direction of its
// branch, a step being 67 across and 80 up or down, and its skips widen the step.
constexpr float SkillNodeOffsetH = 67;
constexpr float SkillNodeOffsetV = 80;

// Throws ArgumentError for a value outside the enumeration.
Vec2 GetOffset(SkillNodeAlignment alignment, int skipX, int skipY);

struct PlacedSkillNode {
  int Id = 0;
  lw::SkillType SkillType = lw::SkillType::Regular;
  bool IsMajor = false;
  Vec2 Position;
  // Where its connection ends: its parent, or for the first nodes of a tree the root above all trees.
  Vec2 ParentPosition;
};

// Every node of the six trees, parents before their children, each tree from its root position. The root above all
// trees stands at `rootPosition`.
std::vector<PlacedSkillNode> LayOutSkillTrees(const ISkillNodeData& nodes,
                                              const Callback<Vec2(SkillType)>& treeRootPosition, Vec2 rootPosition);

}  // namespace lw
