#pragma once

#include <span>
#include <vector>

#include "engine/assets/sprite.h"
#include "engine/json/fields.h"
#include "engine/render/draw_list.h"

namespace lw {

class Node;

// Where one copy of a sprite lies: its centre, its size as a factor, and its turn in degrees.
struct SpriteData {
  float X = 0;
  float Y = 0;
  float Scale = 1;
  float Rotation = 0;
  LW_FIELDS(X, Y, Scale, Rotation)
};

// Many copies of one sprite as a single mesh, for scenery that would otherwise take a node each.
class SpriteMesh {
 public:
  SpriteMesh(Sprite sprite, std::span<const SpriteData> layout);

  // Draws it in the node's coordinates.
  void AddTo(Node& node) const;

 private:
  Sprite sprite_;
  std::vector<MeshVertex> vertices_;
  std::vector<int> indices_;
};

}  // namespace lw
