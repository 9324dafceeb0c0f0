#pragma once

#include <optional>
#include <string>
#include <vector>

#include "engine/animation/clip.h"
#include "engine/animation/pose.h"
#include "engine/core/ordered_map.h"

namespace lw {

struct Bone {
  // Where a sprite lies around the joint.
  Rect RectOf(Sprite sprite) const;

  std::string Name;
  // An earlier bone's index, or -1.
  int Parent = -1;
  BonePose Rest;
  Sprite Picture;
  std::optional<Vec2> Size;
  std::optional<Vec2> Pivot;
  int Order = 0;
};

// The sprites that the bones of a rig wear, by bone, and where each lies around its joint.
struct Dressing {
  std::vector<Sprite> Pictures;
  std::vector<Rect> Rects;
};

// The bones, skins and clips of a cut-out character, as docs/engine/animation.md describes them.
struct Rig {
  // Sprites by bone index.
  using Skin = OrderedMap<int, Sprite>;

  // content/animations/rigs/NAME.json, read once. Throws ContentError.
  static const Rig& Named(const std::string& name);
  // Throws JsonError.
  static Rig Read(const Json& json);

  // -1 when there is none of that name.
  int BoneIndex(std::string_view name) const;
  // The rest pose's for none.
  const PosePlan& PlanOf(const KeyframeClip* clip) const;
  // Null when there is no skin of that name; "" is none.
  const Dressing* DressingOf(const std::string& skin) const;

  std::vector<Bone> Bones;
  std::vector<int> DrawOrder;
  OrderedMap<std::string, Skin> Skins;
  std::vector<KeyframeClip> Clips;

  // What characters draw from, worked out by Read: the plans of the clips and then of the rest pose, and the dressing
  // of no skin and then of each skin.
  std::vector<PosePlan> Plans;
  std::vector<Dressing> Dressings;
};

}  // namespace lw
