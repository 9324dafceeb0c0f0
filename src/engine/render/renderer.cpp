#include "engine/render/renderer.h"

#include <SDL_render.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <limits>
#include <span>
#include <string>
#include <utility>

#include "engine/core/errors.h"
#include "engine/render/draw_list.h"
#include "engine/render/kept_store.h"
#include "engine/render/texture_atlas.h"
#include "engine/render/texturing.h"

namespace lw {
namespace {

// Vertices are numbered across the whole list. Most lists have fewer than 65,536, and then their indices take half the
// memory.
using NarrowIndex = std::uint16_t;
using WideIndex = std::uint32_t;
constexpr std::size_t MostNarrowVertices = std::size_t{1} << 16;

struct Batch {
  bool Suits(SDL_Texture* texture, bool additive) const { return Texture == texture && Additive == additive; }
  void Clear() {
    NarrowIndices.Clear();
    WideIndices.Clear();
  }

  SDL_Texture* Texture = nullptr;
  bool Additive = false;
  // Only one is filled, as the list's number of vertices allows.
  KeptStore<NarrowIndex> NarrowIndices;
  KeptStore<WideIndex> WideIndices;
};

// A convex polygon of consecutive vertices as a fan of triangles about its first corner.
template <class Index>
void AddFan(KeptStore<Index>& indices, int first, int vertexCount) {
  Index* out = indices.Extend(3 * static_cast<std::size_t>(vertexCount - 2));
  for (int i = 2; i < vertexCount; ++i, out += 3) {
    out[0] = static_cast<Index>(first);
    out[1] = static_cast<Index>(first + i - 1);
    out[2] = static_cast<Index>(first + i);
  }
}

// Sorts polygons into as few batches as the order of drawing allows. A coarse grid over the window remembers the last
// batch that touched each cell; a polygon may join any batch from the last one that lies beneath it.
class Batcher {
 public:
  void Begin(int width, int height) {
    columns_ = width / CellSide + 1;
    rows_ = height / CellSide + 1;
    lastBatchOfCell_.assign(static_cast<std::size_t>(columns_) * rows_, 0);
    Clear();
  }

  // The batches keep their memory for the next frame, which needs about as much.
  void Clear() {
    for (Batch& batch : Batches()) batch.Clear();
    used_ = 0;
  }

  Batch& BatchFor(const Rect& extent, SDL_Texture* texture, bool additive) {
    // Most frames need just one batch, and then the grid has nothing to tell.
    if (used_ == 1 && batches_[0].Suits(texture, additive)) return batches_[0];

    const auto [low, high] = extent;
    const int left = CellOf(low.X, columns_), right = CellOf(high.X, columns_);
    const int top = CellOf(low.Y, rows_), bottom = CellOf(high.Y, rows_);
    BatchIndex* const firstRow = lastBatchOfCell_.data() + static_cast<std::ptrdiff_t>(top) * columns_;
    BatchIndex* const endRow = firstRow + static_cast<std::ptrdiff_t>(bottom - top + 1) * columns_;

    BatchIndex index = 0;
    for (const BatchIndex* row = firstRow; row != endRow; row += columns_) {
      for (int column = left; column <= right; ++column) index = std::max(index, row[column]);
    }
    while (index < used_ && !batches_[index].Suits(texture, additive)) ++index;
    if (index == used_) AddBatch(texture, additive);
    for (BatchIndex* row = firstRow; row != endRow; row += columns_) std::fill(row + left, row + right + 1, index);
    return batches_[index];
  }

  std::span<Batch> Batches() { return std::span(batches_).first(used_); }
  std::span<const Batch> Batches() const { return std::span(batches_).first(used_); }

 private:
  static constexpr int CellShift = 6;
  static constexpr int CellSide = 1 << CellShift;
  // Small, because the grid is filled afresh every frame.
  using BatchIndex = std::uint32_t;

  // What lies left of or above the window falls into the first cells, as it would by dividing.
  static int CellOf(float position, int count) {
    return std::clamp(static_cast<int>(position) >> CellShift, 0, count - 1);
  }

  void AddBatch(SDL_Texture* texture, bool additive) {
    if (used_ == batches_.size()) batches_.emplace_back();
    Batch& batch = batches_[used_++];
    batch.Texture = texture;
    batch.Additive = additive;
  }

  int columns_ = 0;
  int rows_ = 0;
  std::vector<BatchIndex> lastBatchOfCell_;
  // The first `used_` are this frame's; the others wait, empty, for a later one.
  std::vector<Batch> batches_;
  BatchIndex used_ = 0;
};

std::span<const DrawList::Vertex> CornersOf(const DrawList::Polygon& polygon, const DrawList& list) {
  return std::span(list.Vertices()).subspan(polygon.FirstVertex, polygon.VertexCount);
}

Rect ExtentOf(std::span<const DrawList::Vertex> vertices) {
  Rect extent{vertices.front().Position, vertices.front().Position};
  for (const DrawList::Vertex& vertex : vertices) {
    extent.Min = {std::min(extent.Min.X, vertex.Position.X), std::min(extent.Min.Y, vertex.Position.Y)};
    extent.Max = {std::max(extent.Max.X, vertex.Position.X), std::max(extent.Max.Y, vertex.Position.Y)};
  }
  return extent;
}

// A convex polygon fills an area when it reaches all four of its corners.
bool FillsWithSolidTint(std::span<const DrawList::Vertex> corners, const Rect& area) {
  const auto reaches = [&](float x, float y) {
    constexpr float Slack = 0.01f;
    return std::ranges::any_of(corners, [&](const DrawList::Vertex& corner) {
      return std::abs(corner.Position.X - x) < Slack && std::abs(corner.Position.Y - y) < Slack &&
             corner.Tint.A == SDL_ALPHA_OPAQUE;
    });
  };
  return reaches(area.Min.X, area.Min.Y) && reaches(area.Max.X, area.Min.Y) && reaches(area.Max.X, area.Max.Y) &&
         reaches(area.Min.X, area.Max.Y);
}

// Whether the slices of one picture, each an upright rectangle with a solid tint, fill the area between them: they lie
// within it, as all of a frame's polygons do, no two overlap, and together they are as large.
bool SlicesFillWithSolidTint(std::span<const DrawList::Polygon> slices, const DrawList& list, const Rect& area) {
  constexpr std::size_t MostSlices = 9;
  constexpr float SlackSquarePixels = 0.5f;
  if (slices.size() > MostSlices) return false;
  std::array<Rect, MostSlices> pieces;
  float filled = 0;
  for (std::size_t i = 0; i < slices.size(); ++i) {
    const std::span corners = CornersOf(slices[i], list);
    pieces[i] = ExtentOf(corners);
    if (slices[i].Additive || corners.size() != 4 || !FillsWithSolidTint(corners, pieces[i])) return false;
    for (std::size_t before = 0; before < i; ++before) {
      if (pieces[before].Overlaps(pieces[i])) return false;
    }
    filled += pieces[i].Width() * pieces[i].Height();
  }
  return std::abs(filled - area.Width() * area.Height()) < SlackSquarePixels;
}

bool IsNearCorner(Vec2 point, Vec2 corner) {
  constexpr float Slack = 1;
  return std::abs(point.X - corner.X) < Slack && std::abs(point.Y - corner.Y) < Slack;
}

// Whether the polygons have corners near two opposite corners of the area, as the polygon or the slices that cover it
// must: a cheap test that rules out nearly every run of a frame before the exact ones.
bool ReachesOppositeCorners(std::span<const DrawList::Polygon> run, const DrawList& list, const Rect& area) {
  // The polygons of a run follow each other, and so do their vertices.
  const int first = run.front().FirstVertex;
  const int end = run.back().FirstVertex + run.back().VertexCount;
  const std::span vertices = list.Vertices().subspan(first, end - first);
  bool low = false, high = false;
  for (const DrawList::Vertex& vertex : vertices) {
    low |= IsNearCorner(vertex.Position, area.Min);
    high |= IsNearCorner(vertex.Position, area.Max);
  }
  return low && high;
}

// What was worked out about a polygon of a list, which the same polygon in the same place of the next list takes over
// rather than reading its vertices again.
struct Worked {
  Rect Extent;
  // The page where the polygon's picture lies, once its corners' places in it have been written; or null.
  SDL_Texture* Texture = nullptr;
};

// The same from the polygons' extents, which a corner near the area's corner brings near it too: it rules out at least
// as much, without reading the vertices.
bool ExtentsReachOppositeCorners(std::span<const Worked> run, const Rect& area) {
  bool low = false, high = false;
  for (const Worked& polygon : run) {
    low |= IsNearCorner(polygon.Extent.Min, area.Min);
    high |= IsNearCorner(polygon.Extent.Max, area.Max);
  }
  return low && high;
}

// Tells of polygons met in order whether they lie in any of the ranges, which are in order too.
class RangeWalk {
 public:
  explicit RangeWalk(std::span<const DrawList::Mirrored> ranges) : ranges_(ranges) {}

  bool Contains(int polygon) {
    while (!ranges_.empty() && ranges_.front().End <= polygon) ranges_ = ranges_.subspan(1);
    return !ranges_.empty() && ranges_.front().First <= polygon;
  }

 private:
  std::span<const DrawList::Mirrored> ranges_;
};

SDL_Point OutputSize(SDL_Renderer* target) {
  SDL_Point size{};
  SDL_GetRendererOutputSize(target, &size.x, &size.y);
  return size;
}

void ClearTarget(SDL_Renderer* target, Color color) {
  const auto channel = [](float value) { return static_cast<Uint8>(std::clamp(value, 0.f, 1.f) * 255 + .5f); };
  SDL_SetRenderDrawColor(target, channel(color.R), channel(color.G), channel(color.B), SDL_ALPHA_OPAQUE);
  SDL_RenderClear(target);
}

}  // namespace

struct Renderer::State {
  State(SDL_Renderer* target, SDL_Texture* firstPage) : Atlas(target, firstPage) {}

  // Starts on a list. Of the polygons that it copied from the last list to the same places, what was worked out holds
  // while the atlas keeps its regions; their vertices' places in it are still where they were written.
  void Begin(const DrawList& list) {
    const int lastCount = static_cast<int>(worked_.Size());
    takenOver_.clear();
    if (list.MirroredFrom() != 0 && list.MirroredFrom() == ListGeneration && Atlas.Layout() == workedLayout_) {
      for (const auto [first, end] : list.MirroredPolygons()) {
        if (first < lastCount) takenOver_.push_back({first, std::min(end, lastCount)});
      }
    }
    workedLayout_ = Atlas.Layout();
    List = &list;
    ListGeneration = list.Generation();
    Frame = list.Polygons();
    worked_.Clear();
    working_ = worked_.Extend(list.Polygons().size());
    AtlasUvs.Clear();
    atlasUvs_ = AtlasUvs.Extend(list.Vertices().size());
    HasWideIndices = list.Vertices().size() > MostNarrowVertices;
  }

  // The extent of each polygon that takes nothing over, and of the whole list.
  Rect WorkOutExtents() {
    const std::span polygons = List->Polygons();
    RangeWalk takenOver(takenOver_);
    Rect all{{std::numeric_limits<float>::max(), std::numeric_limits<float>::max()},
             {std::numeric_limits<float>::lowest(), std::numeric_limits<float>::lowest()}};
    for (std::size_t i = 0; i < polygons.size(); ++i) {
      Worked& worked = working_[i];
      if (!takenOver.Contains(static_cast<int>(i))) worked = {ExtentOf(CornersOf(polygons[i], *List)), nullptr};
      all.Min = {std::min(all.Min.X, worked.Extent.Min.X), std::min(all.Min.Y, worked.Extent.Min.Y)};
      all.Max = {std::max(all.Max.X, worked.Extent.Max.X), std::max(all.Max.Y, worked.Extent.Max.Y)};
    }
    return all;
  }

  // Leaves out all that lies behind an opaque backdrop, such as a mine that is being built behind the loading screen.
  // The backdrop is one polygon, or the slices of one picture, which follow each other.
  std::span<const DrawList::Polygon> UncoveredPolygons() {
    const DrawList& list = *List;
    const std::span polygons = list.Polygons();
    if (polygons.empty()) return polygons;
    const Rect extent = WorkOutExtents();
    const auto isOpaque = [&](const DrawList::Polygon& polygon) { return RegionOf(*polygon.Source).IsOpaque; };
    const auto coversAll = [&](const DrawList::Polygon& polygon) {
      return !polygon.Additive && FillsWithSolidTint(CornersOf(polygon, list), extent) && isOpaque(polygon);
    };
    for (std::size_t end = polygons.size(); end > 0;) {
      std::size_t start = end - 1;
      while (start > 0 && polygons[start - 1].Source == polygons[start].Source) --start;
      const std::span samePicture = polygons.subspan(start, end - start);
      end = start;
      if (!ExtentsReachOppositeCorners(std::span(working_ + start, samePicture.size()), extent) ||
          !ReachesOppositeCorners(samePicture, list, extent)) {
        continue;
      }
      for (std::size_t i = samePicture.size(); i-- > 0;) {
        if (coversAll(samePicture[i])) return polygons.subspan(start + i);
      }
      if (samePicture.size() > 1 && SlicesFillWithSolidTint(samePicture, list, extent) && isOpaque(polygons[start])) {
        return polygons.subspan(start);
      }
    }
    return polygons;
  }

  // Runs of polygons share a picture, as the parts of a sliced or tiled sprite do, and look it up once.
  const TextureAtlas::Region& RegionOf(const Picture& picture) {
    if (&picture != lastPicture_) {
      lastRegion_ = &Atlas.RegionOf(picture, Frame);
      lastPicture_ = &picture;
    }
    return *lastRegion_;
  }

  // The atlas may forget its regions between frames.
  void ForgetLastRegion() { lastPicture_ = nullptr; }

  void AddAll(std::span<const DrawList::Polygon> uncovered) {
    const int start = static_cast<int>(List->Polygons().size() - uncovered.size());
    RangeWalk takenOver(takenOver_);
    for (int i = 0; i < static_cast<int>(uncovered.size()); ++i) {
      Add(uncovered[i], working_[start + i], takenOver.Contains(start + i));
    }
  }

  // Positions and tints are drawn straight from the list; only where each corner lies in the atlas is worked out here.
  void Add(const DrawList::Polygon& polygon, Worked& worked, bool isTakenOver) {
    if (!isTakenOver || !worked.Texture) {
      const auto& [texture, uv, isOpaque] = RegionOf(*polygon.Source);
      if (!texture) return;
      const float width = uv.Width(), height = uv.Height();
      Vec2* atlasUv = atlasUvs_ + polygon.FirstVertex;
      for (const DrawList::Vertex& corner : CornersOf(polygon, *List)) {
        *atlasUv++ = {uv.Min.X + std::clamp(corner.Uv.X, 0.f, 1.f) * width,
                      uv.Min.Y + std::clamp(corner.Uv.Y, 0.f, 1.f) * height};
      }
      worked.Texture = texture;
    }
    Batch& batch = Sorter.BatchFor(worked.Extent, worked.Texture, polygon.Additive);
    if (HasWideIndices) {
      AddFan(batch.WideIndices, polygon.FirstVertex, polygon.VertexCount);
    } else {
      AddFan(batch.NarrowIndices, polygon.FirstVertex, polygon.VertexCount);
    }
  }

  // A list that was cleared or added to since it was prepared would no longer match its batches.
  bool IsListAsPrepared() const {
    return List && List->Generation() == ListGeneration && List->Vertices().size() == AtlasUvs.Size() &&
           AtlasUvs.Size() > 0;
  }

  // The textures that the batches of the last list draw from.
  std::span<SDL_Texture* const> TexturesInUse() {
    Textures.clear();
    for (const Batch& batch : Sorter.Batches()) Textures.push_back(batch.Texture);
    return Textures;
  }

  TextureAtlas Atlas;
  // The list being prepared, which its owner keeps until it has been submitted.
  const DrawList* List = nullptr;
  long ListGeneration = 0;
  std::span<const DrawList::Polygon> Frame;
  Batcher Sorter;
  // Beside each vertex of the list, where it lies in its atlas page. What lies behind a backdrop or has no texture is
  // never drawn, and keeps whatever place its slot last held, or none: only the places of what is drawn are written.
  KeptStore<Vec2> AtlasUvs;
  bool HasWideIndices = false;
  std::vector<SDL_Texture*> Textures;

 private:
  Vec2* atlasUvs_ = nullptr;
  // Beside each polygon of the list.
  KeptStore<Worked> worked_;
  Worked* working_ = nullptr;
  std::uint64_t workedLayout_ = 0;
  // The polygons of the list that take over what was worked out for the last one.
  std::vector<DrawList::Mirrored> takenOver_;
  const Picture* lastPicture_ = nullptr;
  const TextureAtlas::Region* lastRegion_ = nullptr;
};

Renderer::Renderer(SDL_Renderer* target, SDL_Texture* firstPage)
    : target_(target),
      state_(std::make_unique<State>(target, firstPage)),
      texturing_(std::make_unique<Texturing>(target)) {}

Renderer::~Renderer() = default;

void Renderer::Draw(const DrawList& list, Color background) {
  Prepare(list);
  Submit(background);
}

void Renderer::Prepare(const DrawList& list) {
  const SDL_Point size = OutputSize(target_);
  bool restarted = false;
  state_->Atlas.Trim(state_->TexturesInUse());
  std::span<const DrawList::Polygon> polygons;
  // The atlas may start afresh while the list is being worked out, once: then the work done before that is redone.
  do {
    state_->ForgetLastRegion();
    state_->Begin(list);
    state_->Sorter.Begin(size.x, size.y);
    polygons = state_->UncoveredPolygons();
    state_->Atlas.ReadAhead(polygons);
    state_->AddAll(polygons);
  } while (state_->Atlas.StartedAfresh() && !std::exchange(restarted, true));
  statistics_ = {static_cast<int>(state_->Sorter.Batches().size()), static_cast<int>(polygons.size()),
                 state_->Atlas.PageCount(), state_->Atlas.Pixels()};
}

void Renderer::Submit(Color background) {
  ClearTarget(target_, background);
  texturing_->TurnOn();
  if (!state_->IsListAsPrepared()) return;
  const std::span vertices = state_->List->Vertices();
  constexpr int Stride = sizeof(DrawList::Vertex);
  static_assert(sizeof(Pixel) == sizeof(SDL_Color) && offsetof(Pixel, A) == offsetof(SDL_Color, a));
  const auto draw = [&](SDL_Texture* texture, const auto& store) {
    const std::span indices = store.Items();
    SDL_RenderGeometryRaw(target_, texture, &vertices[0].Position.X, Stride,
                          reinterpret_cast<const SDL_Color*>(&vertices[0].Tint), Stride, &state_->AtlasUvs.Items()[0].X,
                          sizeof(Vec2), static_cast<int>(vertices.size()), indices.data(),
                          static_cast<int>(indices.size()), sizeof(indices[0]));
  };
  for (const Batch& batch : state_->Sorter.Batches()) {
    SDL_SetTextureBlendMode(batch.Texture, batch.Additive ? SDL_BLENDMODE_ADD : SDL_BLENDMODE_BLEND);
    if (state_->HasWideIndices) {
      draw(batch.Texture, batch.WideIndices);
    } else {
      draw(batch.Texture, batch.NarrowIndices);
    }
  }
}

Bitmap Renderer::ReadPixels() const {
  const SDL_Point size = OutputSize(target_);
  Bitmap frame(size.x, size.y);
  auto next = frame.Pixels.begin();
  ReadPixels([&next](const Bitmap& rows) { next = std::ranges::copy(rows.Pixels, next).out; });
  return frame;
}

// SDL stages what is read in a buffer as large as the part read, so even a whole frame is read a band of rows at a
// time.
void Renderer::ReadPixels(const Callback<void(const Bitmap& rows)>& readRows) const {
  constexpr int BandRows = 64;
  const SDL_Point size = OutputSize(target_);
  Bitmap band(size.x, std::min(BandRows, size.y));
  for (int top = 0; top < size.y; top += band.Height) {
    if (size.y - top < band.Height) band = Bitmap(size.x, size.y - top);
    const SDL_Rect area{0, top, band.Width, band.Height};
    if (SDL_RenderReadPixels(target_, &area, SDL_PIXELFORMAT_RGBA32, band.Pixels.data(),
                             band.Width * static_cast<int>(sizeof(Pixel))) != 0) {
      throw InvalidOperationError(std::string("The frame could not be read: ") + SDL_GetError());
    }
    for (Pixel& pixel : band.Pixels) pixel.A = SDL_ALPHA_OPAQUE;
    readRows(band);
  }
}

void Renderer::LetGoOfUnshownPictures() {
  state_->ForgetLastRegion();
  state_->Atlas.LetGoOfPagesOutside(state_->TexturesInUse(), state_->Frame);
  statistics_.AtlasPages = state_->Atlas.PageCount();
  statistics_.AtlasPixels = state_->Atlas.Pixels();
}

void Renderer::ReleaseTextures() {
  state_->ForgetLastRegion();
  state_->List = nullptr;
  state_->Sorter.Clear();
  state_->Atlas.Clear();
}

}  // namespace lw
