/*
 * Draws pictures, gradients and triangle meshes into a draw list. Setters store state and mark the
 * drawing stale; Draw later turns that state into draw-list calls. For an Image, CoveredRect
 * settles where the whole picture lies, and FilledPart cuts it down to the visible share. A Mesh
 * also keeps its bounds in step with its vertices.
 */
#include "engine/ui/image.h"

#include <algorithm>

#include "engine/core/change.h"
#include "engine/core/errors.h"
#include "engine/scene/node.h"

namespace lw {

Image::Image(Color plainColor) : plain_(true) {
  KeepDrawingWhileUnchanged();
  SetColor(plainColor);
}

void Image::SetSprite(Sprite sprite) {
  sprite_ = sprite;
  plain_ = false;
  InvalidateDrawing();
  // Without a sprite there is no size to follow, so the node keeps the one it has.
  if (!sprite) return;
  if (followsSize_) GetNode().SetSize(sprite.Size());
  if (followsPivot_) GetNode().SetPivot(sprite.Pivot());
}

void Image::FollowSprite(bool withPivot) {
  followsSize_ = true;
  followsPivot_ = withPivot;
  // Runs the setter again to apply size and pivot now; with no sprite yet, the next SetSprite does
  // it.
  if (sprite_) SetSprite(sprite_);
}

void Image::SetFill(float amount) {
  Change(fill_, amount > 0 ? std::min(amount, 1.0f) : 0);
}

void Image::SetFlipped(bool x, bool y) {
  Change(flipX_, x);
  Change(flipY_, y);
}

Rect Image::CoveredRect() const {
  Rect rect = GetNode().LocalRect();
  if (keepAspect_ && sprite_) {
    // The smaller ratio wins: a 50 by 50 sprite in a 200 by 100 node gets min(4, 2) = 2 and covers
    // 100 by 100.
    const float scale = std::min(rect.Width() / sprite_.Size().X, rect.Height() / sprite_.Size().Y);
    rect = Rect::FromCenter(rect.Center(), sprite_.Size() * scale);
  }
  if (flipX_) std::swap(rect.Min.X, rect.Max.X);
  if (flipY_) std::swap(rect.Min.Y, rect.Max.Y);
  return rect;
}

Rect Image::FilledPart(Rect rect) const {
  // At a fill of 0.25 and a width of 200, 150 is missing; from the left, Max.X drops by that and
  // 50 remains.
  const Vec2 missing = rect.Size() * (1 - fill_);
  switch (fillOrigin_) {
    case FillOrigin::Right: rect.Min.X += missing.X; break;
    case FillOrigin::Bottom: rect.Max.Y -= missing.Y; break;
    case FillOrigin::Top: rect.Min.Y += missing.Y; break;
    default: rect.Max.X -= missing.X;
  }
  return rect;
}

void Image::Draw(DrawList& list) {
  if (fill_ == 0 || Alpha() <= 0 || GetNode().LocalRect().IsEmpty()) return;
  const Rect rect = CoveredRect();
  const Paint paint{GetColor(), greyscale_, additive_, inPieces_};
  // Plain colours and tiles are cut to the filled part, while DrawFilled takes the whole rectangle
  // and the share. A bordered sprite is nine-sliced only at full fill.
  if (plain_) {
    list.FillRect(FilledPart(rect), GetColor());
  } else if (tiled_) {
    list.DrawTiled(sprite_, FilledPart(rect), paint, patternScale_);
  } else if (fill_ < 1) {
    list.DrawFilled(sprite_, rect, fillOrigin_, fill_, paint);
  } else if (sprite_.IsSliced()) {
    list.DrawSliced(sprite_, rect, paint, patternScale_);
  } else {
    list.DrawSprite(sprite_, rect, paint);
  }
}

void Gradient::SetColors(Color from, Color to) {
  from_ = from;
  to_ = to;
  InvalidateDrawing();
}

void Gradient::Draw(DrawList& list) {
  const auto [min, max] = GetNode().LocalRect();
  const bool down = direction_ == Direction::Down;
  const MeshVertex corners[] = {{{min.X, max.Y}, {}, from_},
                                {max, {}, down ? from_ : to_},
                                {{max.X, min.Y}, {}, to_},
                                {min, {}, down ? to_ : from_}};
  constexpr int Indices[] = {0, 1, 2, 0, 2, 3};
  list.DrawMesh({}, corners, Indices, {GetColor()});
}

void Mesh::SetSprite(Sprite sprite) {
  if (ChangeTo(sprite_, sprite)) InvalidateDrawing();
}

void Mesh::SetTriangles(std::vector<MeshVertex> vertices, std::vector<int> indices) {
  vertices_ = std::move(vertices);
  indices_ = std::move(indices);
  Reshaped();
}

void Mesh::SetVertices(std::span<const MeshVertex> vertices) {
  // The triangles keep their indices, which a smaller count could leave out of range.
  if (vertices.size() != vertices_.size()) throw ArgumentOutOfRangeError("A mesh's vertices change, not their count");
  std::ranges::copy(vertices, vertices_.begin());
  Reshaped();
}

void Mesh::Reshaped() {
  // Starts at the first vertex, so that the origin counts only if a vertex lies there.
  bounds_ = vertices_.empty() ? Rect{} : Rect{vertices_[0].Position, vertices_[0].Position};
  for (const MeshVertex& vertex : vertices_) bounds_ = bounds_.Union({vertex.Position, vertex.Position});
  InvalidateBounds();
  InvalidateDrawing();
}

void Mesh::Draw(DrawList& list) {
  list.DrawMesh(sprite_, vertices_, indices_, {GetColor()});
}

}  // namespace lw
