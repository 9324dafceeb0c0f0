/*
 * Builds a line as a mesh with one separate quad for each pair of neighbouring points, and draws
 * it with one sprite and colour. New points or a new width rebuild the mesh and its bounds, while
 * a new sprite only needs a redraw. Fewer than two points leave nothing to draw.
 */
#include "ui/widgets/ui_line.h"

#include <cmath>

#include "engine/core/change.h"
#include "engine/render/draw_list.h"

namespace lw {

void UiLine::SetPoints(std::vector<Vec2> points) {
  points_ = std::move(points);
  Rebuild();
}

void UiLine::SetWidth(float width) {
  if (ChangeTo(width_, width)) Rebuild();
}

void UiLine::SetSprite(Sprite sprite) {
  if (ChangeTo(sprite_, sprite)) InvalidateDrawing();
}

void UiLine::Rebuild() {
  vertices_.clear();
  indices_.clear();
  bounds_ = {};
  const float half = width_ / 2;
  for (std::size_t i = 1; i < points_.size(); ++i) {
    const Vec2 from = points_[i - 1];
    const Vec2 to = points_[i];
    const Vec2 along = to - from;
    const float length = along.Length();
    // Nearly coincident points give no direction, and a length of zero would be divided by below.
    if (length < 0.001f) continue;
    // At right angles to the segment and half the width long: from (0, 0) to (10, 0) at width 4 it
    // is (0, 2).
    const Vec2 side = Vec2{-along.Y, along.X} * (half / length);
    const int first = static_cast<int>(vertices_.size());
    vertices_.push_back({from + side, {0, 1}, Color{}});
    vertices_.push_back({to + side, {1, 1}, Color{}});
    vertices_.push_back({to - side, {1, 0}, Color{}});
    vertices_.push_back({from - side, {0, 0}, Color{}});
    indices_.insert(indices_.end(), {first, first + 1, first + 2, first, first + 2, first + 3});
  }
  if (!vertices_.empty()) {
    // Starts from a real vertex, so that only the vertices decide the bounds.
    bounds_ = {vertices_[0].Position, vertices_[0].Position};
    for (const MeshVertex& vertex : vertices_) bounds_ = bounds_.Union({vertex.Position, vertex.Position});
  }
  InvalidateBounds();
  InvalidateDrawing();
}

void UiLine::Draw(DrawList& list) {
  if (indices_.empty()) return;
  list.DrawMesh(sprite_, vertices_, indices_, {GetColor()});
}

}  // namespace lw
