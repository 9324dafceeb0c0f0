#pragma once

#include <optional>
#include <string>
#include <vector>

#include "engine/animation/clip.h"
#include "engine/core/ordered_map.h"

namespace lw {

// All that a clip can change about a bone.
struct BonePose {
  Vec2 Offset;
  float Rotation = 0;
  Vec2 Scale{1, 1};
  float Alpha = 1;
  bool Visible = true;
  Sprite Picture;
};

struct Bone {
  // Where a sprite lies around the joint.
  Rect RectOf(Sprite sprite) const;

  std::string Name;
  // An earlier bone's index, or -1.
  int Parent = -1;
  BonePose Rest;
  std::optional<Vec2> Size;
  std::optional<Vec2> Pivot;
  int Order = 0;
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

  std::vector<Bone> Bones;
  std::vector<int> DrawOrder;
  OrderedMap<std::string, Skin> Skins;
  std::vector<KeyframeClip> Clips;
};

}  // namespace lw
