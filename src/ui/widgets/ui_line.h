#pragma once

#include <vector>

#include "engine/assets/sprite.h"
#include "engine/core/geometry.h"
#include "engine/render/draw_list.h"
#include "engine/scene/graphic.h"

namespace lw {

// A line of even width through points of its node's space, as the connections between the nodes of a tree. Each
// segment is a quad of its own, so that a turn shows no gap as long as the line is thin next to its segments.
class UiLine final : public Graphic {
 public:
  explicit UiLine(float width = 4) : width_(width) { KeepDrawingWhileUnchanged(); }

  const std::vector<Vec2>& Points() const { return points_; }
  void SetPoints(std::vector<Vec2> points);
  float Width() const { return width_; }
  void SetWidth(float width);
  // A sprite is stretched along each segment; without one the line is its colour.
  void SetSprite(Sprite sprite);

  Rect Bounds() const override { return bounds_; }

 private:
  void Draw(DrawList& list) override;
  void Rebuild();

  std::vector<Vec2> points_;
  float width_;
  Sprite sprite_;
  std::vector<MeshVertex> vertices_;
  std::vector<int> indices_;
  Rect bounds_;
};

}  // namespace lw
