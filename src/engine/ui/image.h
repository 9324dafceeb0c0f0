#pragma once

#include <algorithm>
#include <optional>
#include <span>
#include <string_view>
#include <vector>

#include "engine/assets/sprite.h"
#include "engine/render/draw_list.h"
#include "engine/scene/graphic.h"

namespace lw {

// Fills its node's rectangle with a sprite or a plain colour. A sprite that has borders is nine-sliced.
class Image final : public Graphic {
 public:
  explicit Image(Sprite sprite = {}) : sprite_(sprite) { KeepDrawingWhileUnchanged(); }
  explicit Image(Color plainColor);

  // With the empty sprite it shows nothing.
  Sprite GetSprite() const { return sprite_; }
  void SetSprite(Sprite sprite);
  void SetSprite(std::string_view name) { SetSprite(Sprite::Named(name)); }

  // Gives the node the size, and optionally the pivot, of this and of every later sprite.
  void FollowSprite(bool withPivot);

  // Shows only a share, from 0 to 1, of the picture: for progress bars and dials.
  float Fill() const { return fill_; }
  void SetFill(float amount);
  void SetFillOrigin(FillOrigin origin) { Change(fillOrigin_, origin); }

  // Repeats the sprite instead of stretching it; shows it as large as fits without distortion; mirrors it.
  void SetTiled(bool tiled) { Change(tiled_, tiled); }
  void SetKeepAspect(bool keep) { Change(keepAspect_, keep); }
  void SetFlipped(bool x, bool y = false);
  // The scale of the tiles, or of the borders.
  void SetPatternScale(float scale) { Change(patternScale_, scale); }

  void SetGreyscale(bool greyscale) { SetGreyscaleAmount(greyscale ? 1.f : 0.f); }
  // How far the sprite's colours give way to grey, from 0 to 1.
  void SetGreyscaleAmount(float amount) { Change(greyscale_, std::clamp(amount, 0.f, 1.f)); }
  float GreyscaleAmount() const { return greyscale_; }
  void SetAdditive(bool additive) { Change(additive_, additive); }
  // Draws a large sprite that reaches beyond the window in tiles, of which only those that show are stored.
  void SetInPieces(bool inPieces) { Change(inPieces_, inPieces); }

 private:
  template <class T>
  void Change(T& field, T value) {
    if (field == value) return;
    field = value;
    InvalidateDrawing();
  }

  void Draw(DrawList& list) override;
  Rect CoveredRect() const;
  Rect FilledPart(Rect rect) const;

  Sprite sprite_;
  float fill_ = 1;
  FillOrigin fillOrigin_ = FillOrigin::Left;
  float patternScale_ = 1;
  bool plain_ = false;
  bool followsSize_ = false;
  bool followsPivot_ = false;
  bool tiled_ = false;
  bool keepAspect_ = false;
  bool flipX_ = false;
  bool flipY_ = false;
  float greyscale_ = 0;
  bool additive_ = false;
  bool inPieces_ = false;
};

// A gradient between two colours across the node's rectangle, tinted by the graphic's colour.
class Gradient final : public Graphic {
 public:
  enum class Direction { Down, Right };

  Gradient(Color from, Color to, Direction direction) : from_(from), to_(to), direction_(direction) {
    KeepDrawingWhileUnchanged();
  }

  void SetColors(Color from, Color to);

 private:
  void Draw(DrawList& list) override;

  Color from_;
  Color to_;
  Direction direction_;
};

// Triangles in the node's coordinates, with a sprite or just their colours.
class Mesh final : public Graphic {
 public:
  Mesh() { KeepDrawingWhileUnchanged(); }

  void SetSprite(Sprite sprite);
  // Three indices make a triangle.
  void SetTriangles(std::vector<MeshVertex> vertices, std::vector<int> indices);
  // Moves the vertices and keeps the triangles, as an animated mesh does every frame; the counts must agree.
  void SetVertices(std::span<const MeshVertex> vertices);

  Rect Bounds() const override { return bounds_; }

 private:
  void Draw(DrawList& list) override;
  void Reshaped();

  Sprite sprite_;
  std::vector<MeshVertex> vertices_;
  std::vector<int> indices_;
  Rect bounds_;
};

}  // namespace lw
