#pragma once

#include <array>
#include <cstdint>
#include <memory>
#include <optional>
#include <span>
#include <utility>
#include <vector>

#include "engine/assets/picture.h"
#include "engine/assets/sprite.h"
#include "engine/core/transform.h"
#include "engine/render/kept_store.h"

namespace lw {

// How a sprite's pixels reach the screen.
struct Paint {
  Color Tint;
  // How far the sprite's colours give way to grey, from 0 to 1.
  float Greyscale = 0;
  // Adds light instead of covering what is behind.
  bool Additive = false;
  // A large sprite of which the window mostly shows a part, as a continent of the map, is drawn in tiles where it
  // reaches beyond the window, so that what does not show is never stored.
  bool InPieces = false;
};

// From where a partly filled sprite grows. The round ones start at twelve o'clock.
enum class FillOrigin { Left, Right, Bottom, Top, Clockwise, Anticlockwise };

// A corner of a mesh. Uv is a fraction of the sprite, from its bottom left.
struct MeshVertex {
  Vec2 Position;
  Vec2 Uv;
  Color Tint;
};

// The picture of one frame as triangles, from back to front. It needs no renderer and reads no pixels. Whatever lies
// outside the clip is dropped or cut here, so that clipping never splits a batch.
//
// Shapes are given in local coordinates with y up. A rectangle whose corners are swapped mirrors its sprite.
class DrawList {
 public:
  DrawList();

  // Empties the list for the next frame, and resets the view and the placement.
  void Clear();
  // Differs between any two lists, and after every Clear, so that whoever keeps ranges of a list can tell whether
  // they still hold. Moving a list takes it along, and leaves the moved-from list none (0) until it is cleared.
  long Generation() const { return generation_.Value(); }
  // Adds polygons of another list as they are, with their vertices. Of the pictures that the other list keeps alive, it
  // takes over those of the runs that it copies whole rather than sharing them, which would touch their counts in both
  // lists. The other list can still be copied from, but its copied polygons draw only while this list holds their
  // pictures: it is meant to be cleared next.
  //
  // Two lists that take turns, each copied from the other, mostly copy what the list being filled held already in the
  // same place before it was cleared. That is known without reading it, and is not written again.
  void Append(DrawList& from, int firstPolygon, int polygonCount);

  // The view takes the screen to window pixels, which count from the top left. Set it before the placement.
  void SetView(const Transform& screenToWindow);
  // Places all that is drawn next: its way to the screen, the part of the screen that it may cover, and its opacity.
  void SetPlacement(const Transform& localToScreen, std::optional<Rect> screenClip = {}, float alpha = 1);

  void FillRect(const Rect& rect, Color color);
  // Stretches the whole sprite over the rectangle.
  void DrawSprite(Sprite sprite, const Rect& rect, const Paint& paint = {});
  // The same in a place of its own within the local coordinates, for bones and particles.
  void DrawPlacedSprite(Sprite sprite, const Rect& rect, const Transform& toLocal, const Paint& paint);
  // Stretches only what is between the sprite's borders. Borders that do not fit shrink, and corners keep their shape.
  void DrawSliced(Sprite sprite, const Rect& rect, const Paint& paint = {}, float borderScale = 1);
  // Repeats the sprite from the top left, at its own size times `tileScale`, and cuts the last tiles.
  void DrawTiled(Sprite sprite, const Rect& rect, const Paint& paint = {}, float tileScale = 1);
  // Shows the share `amount` (0 to 1) of what DrawSliced would show.
  void DrawFilled(Sprite sprite, const Rect& rect, FillOrigin origin, float amount, const Paint& paint = {});
  // Three indices make a triangle. With the empty sprite, the triangles have just their colours.
  void DrawMesh(Sprite sprite, std::span<const MeshVertex> vertices, std::span<const int> indices,
                const Paint& paint = {});

  // For those who bring their own pixels, such as text and the debug console.
  void DrawPicture(const std::shared_ptr<const Picture>& picture, const Rect& rect, Color tint);
  void DrawPicture(const std::shared_ptr<const Picture>& picture, std::span<const MeshVertex> vertices,
                   std::span<const int> indices, const Paint& paint = {});
  const Transform& LocalToWindow() const { return toWindow_; }
  // How many window pixels a local unit covers, along the axis that is magnified more.
  float PixelsPerUnit() const;
  bool IsVisible(const Rect& rect) const;

  // The result, for a renderer. Positions are window pixels; Uv is a fraction of the picture from its top left.
  struct Vertex {
    Vec2 Position;
    Vec2 Uv;
    Pixel Tint;
  };
  // A convex polygon of consecutive vertices. The list keeps its picture alive until it is cleared.
  struct Polygon {
    const Picture* Source = nullptr;
    int FirstVertex = 0;
    std::int16_t VertexCount = 0;
    bool Additive = false;
  };
  std::span<const Vertex> Vertices() const { return vertices_.Items(); }
  std::span<const Polygon> Polygons() const { return polygons_.Items(); }

  // Polygons [First, End), copied from the same places of the list of generation MirroredFrom(), with their vertices
  // at the same places too, so that whoever worked something out about them there may take it over.
  struct Mirrored {
    int First = 0;
    int End = 0;
  };
  // In order; 0 and none when nothing was copied so.
  long MirroredFrom() const { return mirroredSource_; }
  std::span<const Mirrored> MirroredPolygons() const { return mirrored_; }

 private:
  // A generation that a moved-from list does not keep, so that no two lists ever share one. Zero stands for none.
  class Unshared {
   public:
    explicit Unshared(long value = 0) : value_(value) {}
    Unshared(Unshared&& other) noexcept : value_(std::exchange(other.value_, 0)) {}
    Unshared& operator=(Unshared&& other) noexcept {
      value_ = std::exchange(other.value_, 0);
      return *this;
    }
    long Value() const { return value_; }

   private:
    long value_;
  };

  // Keeps the points for which dot(Normal, point) >= Offset.
  struct HalfPlane {
    Vec2 Normal;
    float Offset = 0;
  };
  using Outline = std::vector<MeshVertex>;

  static void Cut(Outline& outline, const HalfPlane& plane);
  using Quad = std::array<Vec2, 4>;

  bool IsWithinWindow(const Rect& rect) const;
  void DrawTiles(std::span<const SpriteTile> tiles, const Rect& rect, const Paint& paint);
  void AddQuad(const std::shared_ptr<const Picture>& picture, const Rect& rect, const Rect& uv, const Paint& paint);
  bool AddWholeQuad(const std::shared_ptr<const Picture>& picture, const Quad& corners, const Quad& uvs,
                    const Paint& paint);
  void AddPolygon(const std::shared_ptr<const Picture>& picture, int vertexCount, bool additive);
  template <class Shared>
  void Hold(Shared&& picture, int firstPolygon, int endPolygon);
  void TakePictures(DrawList& from, int firstPolygon, int polygonCount);
  void TakeAgain(const Picture* picture, int firstPolygon, int endPolygon);
  bool HoldsAlready(const DrawList& from, int firstPolygon, int polygonCount, int vertexCount) const;
  bool Mirrors(int firstPolygon, int polygonCount) const;
  void NoteMirrored(const DrawList& from, int firstPolygon, int polygonCount);
  void AddOutline(const std::shared_ptr<const Picture>& picture, const Paint& paint);
  void DrawSector(Sprite sprite, const Rect& rect, float fromTurn, float toTurn, const Paint& paint);

  // Kept, so that the pointer that polygons are drawn with may own nothing.
  std::shared_ptr<const Picture> keptWhite_;
  std::shared_ptr<const Picture> white_;
  Transform view_;
  Transform toWindow_;
  Rect windowClip_;
  float alpha_ = 1;
  std::vector<HalfPlane> localCuts_;
  Outline outline_;

  KeptStore<Vertex> vertices_;
  KeptStore<Polygon> polygons_;
  // What keeps the polygons' pictures alive, once for each run of polygons that share one, in order. Sprites' pictures,
  // and the white, are kept by others, and the pointers that draw them own nothing: they need no run, and filling or
  // clearing the list touches no count of theirs. Each copy of a shared pointer that does own writes to its count.
  struct HeldPicture {
    // Null once a list that copied all of the run took it over.
    std::shared_ptr<const Picture> Kept;
    int FirstPolygon = 0;
    int EndPolygon = 0;
  };
  std::vector<HeldPicture> held_;
  Unshared generation_;
  // The generation before the last Clear. Past its end, the list still holds what it held then.
  Unshared previousGeneration_;
  // What was copied from the list of generation `mirroredSource_` to the same places, in order.
  std::vector<Mirrored> mirrored_;
  long mirroredSource_ = 0;
};

}  // namespace lw
