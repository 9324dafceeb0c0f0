/*
 * Turns rectangles, sprites and meshes into convex polygons in window coordinates, each with a
 * picture and tinted vertices. The draw methods reduce their shapes to quads or triangles, which
 * are cut by any local half-planes, placed by the current transform, cut to the window clip and
 * stored. Setting the view resets the placement, so the view comes first. Polygons carry plain
 * picture pointers, while a separate list of runs keeps owned pictures alive. Append copies ranges
 * between lists, takes over those runs where it can, and skips copying what already lies in place.
 */
#include "engine/render/draw_list.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <iterator>
#include <numbers>
#include <span>

#include "engine/core/process_wide.h"

namespace lw {
namespace {

// The clip when none is given. It is finite, so cuts against it yield finite corners.
constexpr Rect Everywhere{{-1e6f, -1e6f}, {1e6f, 1e6f}};
constexpr Rect WholePicture{{0, 0}, {1, 1}};

class WhitePicture final : public Picture {
 public:
  Bitmap Load() const override { return {1, 1, {255, 255, 255, 255}}; }
  PixelSize ExpectedSize() const override { return {1, 1}; }
};

// One instance for the process, so fills from different lists carry the same picture pointer.
struct SharedWhite {
  std::shared_ptr<const Picture> Instance = std::make_shared<WhitePicture>();
};

MeshVertex Between(const MeshVertex& from, const MeshVertex& to, float share) {
  return {from.Position + (to.Position - from.Position) * share, from.Uv + (to.Uv - from.Uv) * share,
          from.Tint + (to.Tint - from.Tint) * share};
}

std::uint8_t ToChannel(float value) {
  // Negative values and NaN fail the test and give 0. The rest is capped and rounded: 0.5 gives
  // 128, 3 gives 255.
  return value > 0 ? static_cast<std::uint8_t>(std::min(value, 1.f) * 255 + .5f) : 0;
}

// How much the sprite is magnified when it is stretched over the rectangle.
float Stretch(Sprite sprite, const Rect& rect) {
  // The larger ratio wins: a 64 by 64 sprite over 128 by 32 gives 2. Mirrored rectangles have
  // negative sides, hence the absolute values.
  return std::max(std::abs(rect.Width()) / sprite.Size().X, std::abs(rect.Height()) / sprite.Size().Y);
}

// The four edges of three slices along one axis.
std::array<float, 4> SliceEdges(float start, float length, float before, float after) {
  // A mirrored rectangle has a negative length, and its borders run backwards too: start 100,
  // length -50 and borders 10 and 5 give 100, 90, 55, 50.
  const float direction = length < 0 ? -1.f : 1.f;
  return {start, start + direction * before, start + length - direction * after, start + length};
}

// Whether the pointer shares in owning its picture, as those that sprites hand out do not. Reads no count.
bool SharesOwnership(const std::shared_ptr<const Picture>& picture) {
  // Compares owners, not addresses: a pointer with an address but no owner, such as white_, counts
  // as empty and gives false.
  return std::shared_ptr<const Picture>().owner_before(picture);
}

long NextGeneration() {
  static long last = 0;
  return ++last;
}

}  // namespace

// white_ points at the picture without owning it, so fills add nothing to the held runs;
// keptWhite_ is what keeps the picture alive.
DrawList::DrawList()
    : keptWhite_(ProcessWide<SharedWhite>().Instance),
      white_(std::shared_ptr<const Picture>(), keptWhite_.get()),
      windowClip_(Everywhere),
      generation_(NextGeneration()) {}

void DrawList::Clear() {
  vertices_.Clear();
  polygons_.Clear();
  held_.clear();
  // The old number is kept until the next clear, so that Append can recognise a list that copied
  // from the contents just dropped.
  previousGeneration_ = std::move(generation_);
  generation_ = Unshared(NextGeneration());
  mirrored_.clear();
  mirroredSource_ = 0;
  SetView({});
}

void DrawList::Append(DrawList& from, int firstPolygon, int polygonCount) {
  if (polygonCount <= 0) return;
  const auto polygons = from.Polygons().subspan(firstPolygon, polygonCount);
  const int firstVertex = polygons.front().FirstVertex;
  // The vertices are taken as one block, so they must lie in polygon order. Polygons that start at
  // vertices 4 and 8, with 4 and 3 corners, give first vertex 4 and count 7; if this list has 10
  // vertices, shift is 6.
  const int vertexCount = polygons.back().FirstVertex + polygons.back().VertexCount - firstVertex;
  const int shift = static_cast<int>(vertices_.Size()) - firstVertex;
  const bool samePlaces = shift == 0 && static_cast<int>(polygons_.Size()) == firstPolygon;
  const bool holdsAlready = samePlaces && HoldsAlready(from, firstPolygon, polygonCount, vertexCount);
  if (samePlaces) NoteMirrored(from, firstPolygon, polygonCount);
  // Has to come before polygons_ is extended, because it takes the size as the destination. It is
  // needed even when the copy is skipped, since Clear has dropped the held pictures.
  TakePictures(from, firstPolygon, polygonCount);
  Vertex* const vertices = vertices_.Extend(vertexCount);
  Polygon* const copies = polygons_.Extend(polygons.size());
  // Extending alone has brought the old contents back into the list.
  if (holdsAlready) return;
  std::ranges::copy(from.Vertices().subspan(firstVertex, vertexCount), vertices);
  for (std::size_t i = 0; i < polygons.size(); ++i) {
    copies[i] = polygons[i];
    copies[i].FirstVertex += shift;
  }
}

// Whether what is copied to the same places lies there already, past the end of this list, from before the list was
// last cleared: the other list copied it from there, to the same places, and since it was cleared once, this list has
// been written only before its end.
bool DrawList::HoldsAlready(const DrawList& from, int firstPolygon, int polygonCount, int vertexCount) const {
  // Zero means no generation, and two zeros must not count as a match. A second clear replaces the
  // previous number, so older copies stop matching.
  return previousGeneration_.Value() != 0 && from.mirroredSource_ == previousGeneration_.Value() &&
         polygons_.KeepsBeyondEnd(polygonCount) && vertices_.KeepsBeyondEnd(vertexCount) &&
         from.Mirrors(firstPolygon, polygonCount);
}

bool DrawList::Mirrors(int firstPolygon, int polygonCount) const {
  // Finds the last range that starts at or before firstPolygon; the ranges ascend because each was
  // noted at the end of the list. With [0, 5) and [8, 12), polygons 9 and 10 are covered, while 4
  // and 5 are not.
  const auto after = std::ranges::upper_bound(mirrored_, firstPolygon, {}, &Mirrored::First);
  return after != mirrored_.begin() && firstPolygon + polygonCount <= std::prev(after)->End;
}

// Copies from one list to the same places follow each other, and are kept as few ranges. Copies from another list
// than the last forget the others'.
void DrawList::NoteMirrored(const DrawList& from, int firstPolygon, int polygonCount) {
  if (mirroredSource_ != from.Generation()) {
    mirrored_.clear();
    mirroredSource_ = from.Generation();
  }
  if (!mirrored_.empty() && mirrored_.back().End == firstPolygon) {
    mirrored_.back().End += polygonCount;
  } else {
    mirrored_.push_back({firstPolygon, firstPolygon + polygonCount});
  }
}

// Holds the picture for the polygons [firstPolygon, endPolygon) of this list, which follow those that it holds already.
template <class Shared>
void DrawList::Hold(Shared&& picture, int firstPolygon, int endPolygon) {
  // Neighbouring polygons with the same picture share one entry, and so one reference. When a run
  // is merely extended, a picture passed for moving stays with its giver.
  if (!held_.empty() && held_.back().Kept == picture && held_.back().EndPolygon == firstPolygon) {
    held_.back().EndPolygon = endPolygon;
  } else {
    held_.push_back({std::forward<Shared>(picture), firstPolygon, endPolygon});
  }
}

// Holds the pictures of the polygons to be copied that the other list keeps alive. It takes over a run that is copied
// whole, which touches no count, and shares one that is copied in part, whose other polygons may be copied apart.
void DrawList::TakePictures(DrawList& from, int firstPolygon, int polygonCount) {
  const int end = firstPolygon + polygonCount;
  const int shift = static_cast<int>(polygons_.Size()) - firstPolygon;
  // The first run that ends beyond firstPolygon. For polygons 4 to 9 and runs [2, 6) and [6, 10),
  // the first run is shared for 4 and 5, and the second is moved.
  auto run = std::ranges::upper_bound(from.held_, firstPolygon, {}, &HeldPicture::EndPolygon);
  for (; run != from.held_.end() && run->FirstPolygon < end; ++run) {
    const int first = std::max(run->FirstPolygon, firstPolygon);
    const int last = std::min(run->EndPolygon, end);
    if (!run->Kept) {
      TakeAgain(from.Polygons()[run->FirstPolygon].Source, first + shift, last + shift);
    } else if (first == run->FirstPolygon && last == run->EndPolygon) {
      // Once its pointer has been moved out, the other list's polygons still carry the plain
      // pointer, and rely on this list to keep the picture alive.
      Hold(std::move(run->Kept), first + shift, last + shift);
    } else {
      Hold(run->Kept, first + shift, last + shift);
    }
  }
}

// A run that this list took over whole from the other is copied again: it shares the picture with its first copy.
void DrawList::TakeAgain(const Picture* picture, int firstPolygon, int endPolygon) {
  const auto taken =
      std::ranges::find(held_.rbegin(), held_.rend(), picture, [](const HeldPicture& held) { return held.Kept.get(); });
  if (taken != held_.rend()) Hold(std::shared_ptr(taken->Kept), firstPolygon, endPolygon);
}

void DrawList::SetView(const Transform& screenToWindow) {
  view_ = screenToWindow;
  SetPlacement({});
}

void DrawList::SetPlacement(const Transform& localToScreen, std::optional<Rect> screenClip, float alpha) {
  toWindow_ = view_ * localToScreen;
  windowClip_ = screenClip ? view_.Apply(*screenClip) : Everywhere;
  // An empty clip is turned into zero alpha, which the visibility and drawing checks reject before
  // they compute any geometry.
  alpha_ = screenClip && screenClip->IsEmpty() ? 0 : alpha;
}

float DrawList::PixelsPerUnit() const {
  const auto squared = [](Vec2 axis) { return axis.X * axis.X + axis.Y * axis.Y; };
  return std::sqrt(std::max(squared(toWindow_.XAxis), squared(toWindow_.YAxis)));
}

bool DrawList::IsVisible(const Rect& rect) const {
  return alpha_ > 0 && toWindow_.Apply(rect).Overlaps(windowClip_);
}

void DrawList::FillRect(const Rect& rect, Color color) {
  AddQuad(white_, rect, WholePicture, {color});
}

void DrawList::DrawSprite(Sprite sprite, const Rect& rect, const Paint& paint) {
  if (!sprite) return;
  const float scale = PixelsPerUnit() * Stretch(sprite, rect);
  // Pieces pay off only when some of them may fall outside the window; otherwise one quad does.
  if (paint.InPieces && !IsWithinWindow(rect)) {
    if (const std::span tiles = sprite.TilesFor(scale, paint.Greyscale); !tiles.empty()) {
      return DrawTiles(tiles, rect, paint);
    }
  }
  AddQuad(sprite.PictureFor(scale, paint.Greyscale), rect, WholePicture, paint);
}

bool DrawList::IsWithinWindow(const Rect& rect) const {
  const Rect placed = toWindow_.Apply(rect);
  return placed.Min.X >= windowClip_.Min.X && placed.Max.X <= windowClip_.Max.X && placed.Min.Y >= windowClip_.Min.Y &&
         placed.Max.Y <= windowClip_.Max.Y;
}

// The atlas stores only the tiles that show.
void DrawList::DrawTiles(std::span<const SpriteTile> tiles, const Rect& rect, const Paint& paint) {
  const auto at = [&rect](Vec2 fraction) { return rect.Min + rect.Size() * fraction; };
  for (const SpriteTile& tile : tiles) {
    const Rect part{at(tile.Part.Min), at(tile.Part.Max)};
    // Shares in the ownership of nothing: the sprite's rendition owns its tiles.
    if (IsVisible(part)) AddQuad({std::shared_ptr<const Picture>(), tile.Piece}, part, tile.Uv, paint);
  }
}

void DrawList::DrawPlacedSprite(Sprite sprite, const Rect& rect, const Transform& toLocal, const Paint& paint) {
  const Transform localToWindow = toWindow_;
  toWindow_ = localToWindow * toLocal;
  DrawSprite(sprite, rect, paint);
  toWindow_ = localToWindow;
}

void DrawList::DrawSliced(Sprite sprite, const Rect& rect, const Paint& paint, float borderScale) {
  if (!sprite.IsSliced()) return DrawSprite(sprite, rect, paint);
  const auto [left, top, right, bottom] = sprite.Slice();
  const Vec2 size = sprite.Size();
  float scale = borderScale;
  // Borders too wide for the rectangle shrink together: 20 and 20 across a width of 20 bring a
  // scale of 1 down to 0.5, so they meet in the middle and AddQuad drops the empty column.
  if (left + right > 0) scale = std::min(scale, std::abs(rect.Width()) / (left + right));
  if (top + bottom > 0) scale = std::min(scale, std::abs(rect.Height()) / (top + bottom));

  const auto x = SliceEdges(rect.Min.X, rect.Width(), left * scale, right * scale);
  const auto y = SliceEdges(rect.Min.Y, rect.Height(), bottom * scale, top * scale);
  const auto u = SliceEdges(0, 1, left / size.X, right / size.X);
  const auto v = SliceEdges(0, 1, bottom / size.Y, top / size.Y);
  const auto& picture = sprite.PictureFor(PixelsPerUnit() * borderScale, paint.Greyscale);
  for (int row = 0; row < 3; ++row) {
    for (int column = 0; column < 3; ++column) {
      AddQuad(picture, {{x[column], y[row]}, {x[column + 1], y[row + 1]}},
              {{u[column], v[row]}, {u[column + 1], v[row + 1]}}, paint);
    }
  }
}

void DrawList::DrawTiled(Sprite sprite, const Rect& rect, const Paint& paint, float tileScale) {
  // The tile takes the signs of the rectangle, so the counts below come out positive for mirrored
  // rectangles too.
  const Vec2 tile{std::copysign(sprite.Size().X * tileScale, rect.Width()),
                  std::copysign(sprite.Size().Y * tileScale, rect.Height())};
  if (tile.X == 0 || tile.Y == 0) return;
  const float columns = rect.Width() / tile.X;
  const float rows = rect.Height() / tile.Y;
  const auto& picture = sprite.PictureFor(PixelsPerUnit() * tileScale, paint.Greyscale);
  for (float row = 0; row < rows; ++row) {
    // Rows start at Max.Y, and the last one loses the picture's lower part: 2.5 rows give two full
    // ones and a third with high 0.5, showing v from 0.5 to 1.
    const float high = std::min(rows - row, 1.f);
    const float top = rect.Max.Y - row * tile.Y;
    const float bottom = rect.Max.Y - (row + high) * tile.Y;
    if (!IsVisible({{rect.Min.X, bottom}, {rect.Max.X, top}})) continue;
    for (float column = 0; column < columns; ++column) {
      const float wide = std::min(columns - column, 1.f);
      AddQuad(picture, {{rect.Min.X + column * tile.X, bottom}, {rect.Min.X + (column + wide) * tile.X, top}},
              {{0, 1 - high}, {wide, 1}}, paint);
    }
  }
}

void DrawList::DrawFilled(Sprite sprite, const Rect& rect, FillOrigin origin, float amount, const Paint& paint) {
  if (!(amount > 0)) return;
  if (amount >= 1) return DrawSliced(sprite, rect, paint);
  // A cut keeps the points whose product with the normal reaches the offset. Having the signed
  // size in both makes this hold for mirrored rectangles. From the left, with Min.X 10, width 100
  // and amount 0.25, -100x >= -3500 keeps x up to 35.
  const auto drawFrom = [&](Vec2 normal, float offset) {
    localCuts_ = {{normal, offset}};
    DrawSliced(sprite, rect, paint);
  };
  switch (origin) {
    case FillOrigin::Left: drawFrom({-rect.Width(), 0}, -rect.Width() * (rect.Min.X + rect.Width() * amount)); break;
    case FillOrigin::Right:
      drawFrom({rect.Width(), 0}, rect.Width() * (rect.Min.X + rect.Width() * (1 - amount)));
      break;
    case FillOrigin::Bottom:
      drawFrom({0, -rect.Height()}, -rect.Height() * (rect.Min.Y + rect.Height() * amount));
      break;
    case FillOrigin::Top:
      drawFrom({0, rect.Height()}, rect.Height() * (rect.Min.Y + rect.Height() * (1 - amount)));
      break;
    case FillOrigin::Clockwise: DrawSector(sprite, rect, 0, amount, paint); break;
    case FillOrigin::Anticlockwise: DrawSector(sprite, rect, 1 - amount, 1, paint); break;
  }
  // Cuts left behind would apply to every later draw.
  localCuts_.clear();
}

// Turns count clockwise from twelve o'clock. Two cuts can only leave a convex wedge, so a wide sector is drawn in
// halves.
void DrawList::DrawSector(Sprite sprite, const Rect& rect, float fromTurn, float toTurn, const Paint& paint) {
  if (toTurn - fromTurn > 0.5f) {
    DrawSector(sprite, rect, fromTurn, (fromTurn + toTurn) / 2, paint);
    DrawSector(sprite, rect, (fromTurn + toTurn) / 2, toTurn, paint);
    return;
  }
  // Keeps what lies clockwise of the hand for side 1, and anticlockwise for -1. For turns 0 to
  // 0.25 the normals are (1, 0) and (0, 1), which leaves the upper right quarter.
  const auto sideOfHand = [centre = rect.Center()](float turn, float side) {
    const float angle = 2 * std::numbers::pi_v<float> * turn;
    const Vec2 normal{side * std::cos(angle), -side * std::sin(angle)};
    return HalfPlane{normal, normal.X * centre.X + normal.Y * centre.Y};
  };
  localCuts_ = {sideOfHand(fromTurn, 1), sideOfHand(toTurn, -1)};
  DrawSliced(sprite, rect, paint);
}

void DrawList::DrawMesh(Sprite sprite, std::span<const MeshVertex> vertices, std::span<const int> indices,
                        const Paint& paint) {
  DrawPicture(sprite ? sprite.PictureFor(std::max(PixelsPerUnit(), 1.f), paint.Greyscale) : white_, vertices, indices,
              paint);
}

void DrawList::DrawPicture(const std::shared_ptr<const Picture>& picture, const Rect& rect, Color tint) {
  AddQuad(picture, rect, WholePicture, {tint});
}

void DrawList::DrawPicture(const std::shared_ptr<const Picture>& picture, std::span<const MeshVertex> vertices,
                           std::span<const int> indices, const Paint& paint) {
  // One or two indices left over are ignored. Adding to i, rather than subtracting from the
  // unsigned size, keeps an empty list from wrapping round.
  for (std::size_t i = 0; i + 2 < indices.size(); i += 3) {
    outline_ = {vertices[indices[i]], vertices[indices[i + 1]], vertices[indices[i + 2]]};
    AddOutline(picture, paint);
  }
}

void DrawList::AddQuad(const std::shared_ptr<const Picture>& picture, const Rect& rect, const Rect& uv,
                       const Paint& paint) {
  if (rect.Width() == 0 || rect.Height() == 0) return;
  const Quad corners{rect.Min, {rect.Max.X, rect.Min.Y}, rect.Max, {rect.Min.X, rect.Max.Y}};
  const Quad uvs{uv.Min, {uv.Max.X, uv.Min.Y}, uv.Max, {uv.Min.X, uv.Max.Y}};
  if (localCuts_.empty() && AddWholeQuad(picture, corners, uvs, paint)) return;
  outline_.clear();
  for (std::size_t i = 0; i < corners.size(); ++i) outline_.push_back({corners[i], uvs[i]});
  AddOutline(picture, paint);
}

// Most quads are neither cut nor reach beyond the clip: they need no outline, and all their corners share a tint.
// Returns false for one that reaches beyond the clip.
bool DrawList::AddWholeQuad(const std::shared_ptr<const Picture>& picture, const Quad& corners, const Quad& uvs,
                            const Paint& paint) {
  const float alpha = paint.Tint.A * alpha_;
  // True here means that nothing is left to do, since the outline would not be drawn either.
  if (!picture || alpha <= 0) return true;
  Quad placed;
  for (std::size_t i = 0; i < corners.size(); ++i) {
    const auto [x, y] = placed[i] = toWindow_.Apply(corners[i]);
    if (!std::isfinite(x + y)) return true;
    if (x < windowClip_.Min.X || x > windowClip_.Max.X || y < windowClip_.Min.Y || y > windowClip_.Max.Y) return false;
  }
  // Nothing is stored until all corners have passed, so a false return leaves the list as it was
  // for AddOutline to fill.
  AddPolygon(picture, static_cast<int>(corners.size()), paint.Additive);
  const Pixel tint{ToChannel(paint.Tint.R), ToChannel(paint.Tint.G), ToChannel(paint.Tint.B), ToChannel(alpha)};
  Vertex* const added = vertices_.Extend(corners.size());
  // Texture coordinates arrive with v pointing up and are stored with v pointing down.
  for (std::size_t i = 0; i < corners.size(); ++i) added[i] = {placed[i], {uvs[i].X, 1 - uvs[i].Y}, tint};
  return true;
}

// Records the current vertex count as the polygon's start, so the caller must add exactly
// vertexCount vertices right after this call.
void DrawList::AddPolygon(const std::shared_ptr<const Picture>& picture, int vertexCount, bool additive) {
  const int index = static_cast<int>(polygons_.Size());
  if (SharesOwnership(picture)) Hold(picture, index, index + 1);
  polygons_.Add({picture.get(), static_cast<int>(vertices_.Size()), static_cast<std::int16_t>(vertexCount), additive});
}

void DrawList::AddOutline(const std::shared_ptr<const Picture>& picture, const Paint& paint) {
  const float alpha = paint.Tint.A * alpha_;
  if (!picture || alpha <= 0) return;
  // These cuts are in local coordinates and have to come before the corners are placed; the clip
  // is in window coordinates and comes after.
  for (const HalfPlane& plane : localCuts_) Cut(outline_, plane);
  bool crossesClip = false;
  for (MeshVertex& corner : outline_) {
    const auto [x, y] = corner.Position = toWindow_.Apply(corner.Position);
    if (!std::isfinite(x + y)) return;
    crossesClip |= x < windowClip_.Min.X || x > windowClip_.Max.X || y < windowClip_.Min.Y || y > windowClip_.Max.Y;
  }
  if (crossesClip) {
    Cut(outline_, {{1, 0}, windowClip_.Min.X});
    Cut(outline_, {{-1, 0}, -windowClip_.Max.X});
    Cut(outline_, {{0, 1}, windowClip_.Min.Y});
    Cut(outline_, {{0, -1}, -windowClip_.Max.Y});
  }
  if (outline_.size() < 3) return;

  AddPolygon(picture, static_cast<int>(outline_.size()), paint.Additive);
  for (const auto& [position, uv, tint] : outline_) {
    vertices_.Add({position,
                   {uv.X, 1 - uv.Y},
                   {ToChannel(tint.R * paint.Tint.R), ToChannel(tint.G * paint.Tint.G),
                    ToChannel(tint.B * paint.Tint.B), ToChannel(tint.A * alpha)}});
  }
}

void DrawList::Cut(Outline& outline, const HalfPlane& plane) {
  const auto depth = [&](const MeshVertex& corner) {
    return plane.Normal.X * corner.Position.X + plane.Normal.Y * corner.Position.Y - plane.Offset;
  };
  // An outline wholly on the kept side stays untouched, and so does an empty one.
  if (std::ranges::all_of(outline, [&](const MeshVertex& corner) { return depth(corner) >= 0; })) return;
  const std::size_t count = outline.size();
  for (std::size_t i = 0; i < count; ++i) {
    // Copied, because the push_back calls below can move the vector's storage. The new outline
    // grows behind the old corners, which are erased at the end.
    const MeshVertex from = outline[i];
    const MeshVertex to = outline[(i + 1) % count];
    if (depth(from) > 0) outline.push_back(from);
    // An edge that changes sides adds its crossing point: depths 2 and -6 give share 0.25. One
    // depth is positive and the other is not, so the divisor cannot be zero. A corner on the plane
    // is not kept by the line above, but returns as the crossing point of its edge to a kept
    // corner, with share 0 or 1.
    if ((depth(from) > 0) != (depth(to) > 0))
      outline.push_back(Between(from, to, depth(from) / (depth(from) - depth(to))));
  }
  outline.erase(outline.begin(), outline.begin() + static_cast<std::ptrdiff_t>(count));
}

}  // namespace lw
