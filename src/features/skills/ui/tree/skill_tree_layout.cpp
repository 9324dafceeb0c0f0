/*
 * Computes the positions of the skill nodes by walking the child lists depth first, one tree per
 * skill type. A node's position is its parent's plus an offset chosen by alignment and skips, so
 * parents are settled first. The result is plain data; views are made from it elsewhere.
 */
#include "features/skills/ui/tree/skill_tree_layout.h"

#include "engine/core/errors.h"

namespace lw {
namespace {

// The two points differ only for a tree's first nodes, which are offset from the tree's root while
// their lines run to the common root. Recursion stops at a node without children, so the lists
// must not loop.
void PlaceChildren(const ISkillNodeData& nodes, int parent, Vec2 parentPosition, Vec2 lineEnd,
                   std::vector<PlacedSkillNode>& placed) {
  for (const int id : nodes.GetChildIDs(parent)) {
    const Vec2 position =
        parentPosition + GetOffset(nodes.GetAlignment(id), nodes.SkipNodePosX(id), nodes.SkipNodePosY(id));
    placed.push_back({id, nodes.SkillType(id), nodes.IsMajorSkill(id), position, lineEnd});
    PlaceChildren(nodes, id, position, position, placed);
  }
}

}  // namespace

Vec2 GetOffset(SkillNodeAlignment alignment, int skipX, int skipY) {
  // RightUp with skips 1 and 0 gives {134, 80}.
  const float across = SkillNodeOffsetH * static_cast<float>(1 + skipX);
  const float upward = SkillNodeOffsetV * static_cast<float>(1 + skipY);
  switch (alignment) {
    case SkillNodeAlignment::Up: return {0, SkillNodeOffsetV};
    case SkillNodeAlignment::Down: return {0, -SkillNodeOffsetV};
    case SkillNodeAlignment::Right: return {across, 0};
    case SkillNodeAlignment::Left: return {-across, 0};
    case SkillNodeAlignment::RightUp: return {across, upward};
    case SkillNodeAlignment::LeftDown: return {-across, -upward};
    case SkillNodeAlignment::RightDown: return {across, -upward};
    case SkillNodeAlignment::LeftUp: return {-across, upward};
  }
  throw ArgumentError("alignment");
}

std::vector<PlacedSkillNode> LayOutSkillTrees(const ISkillNodeData& nodes,
                                              const Callback<Vec2(SkillType)>& treeRootPosition, Vec2 rootPosition) {
  std::vector<PlacedSkillNode> placed;
  for (const SkillType type : EnumValues<SkillType>()) {
    // Type 0 starts from id -1 and type 1 from -2; the added one keeps type 0 off id 0, the common
    // root.
    PlaceChildren(nodes, -(static_cast<int>(type) + 1), treeRootPosition(type), rootPosition, placed);
  }
  return placed;
}

}  // namespace lw
