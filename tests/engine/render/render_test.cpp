#include <SDL.h>

#include <algorithm>
#include <atomic>
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <functional>
#include <span>
#include <string_view>
#include <vector>

#include "engine/core/errors.h"
#include "engine/render/draw_list.h"
#include "engine/render/renderer.h"
#include "engine/render/texture_atlas.h"
#include "support/test_support.h"

namespace lw {
namespace {

constexpr Pixel Red{255, 0, 0, 255}, Blue{0, 0, 255, 255}, Black{0, 0, 0, 255};

// A picture whose upper and lower half each have one colour.
class Flag final : public Picture {
 public:
  Flag(Pixel upper, Pixel lower, int side) : bitmap_(side, side, lower) {
    std::fill_n(bitmap_.Pixels.begin(), side * side / 2, upper);
  }

  Bitmap Load() const override {
    if (bitmap_.Pixels.empty()) throw IoError("unreadable");
    return bitmap_;
  }

 private:
  Bitmap bitmap_;
};

// One colour, and a count of how often it is read.
class CountedPicture final : public Picture {
 public:
  CountedPicture(int side, int& loads, bool tellsSize = false)
      : flag_(Blue, Blue, side), loads_(loads), side_(side), tellsSize_(tellsSize) {}

  Bitmap Load() const override {
    ++loads_;
    return flag_.Load();
  }
  PixelSize ExpectedSize() const override { return tellsSize_ ? PixelSize{side_, side_} : PixelSize{}; }

 private:
  Flag flag_;
  int& loads_;
  int side_;
  bool tellsSize_;
};

// One colour, in a rectangle, which tells its size before it is loaded or not.
class Block final : public Picture {
 public:
  Block(int width, int height, bool tellsSize = true) : bitmap_(width, height, Blue), tellsSize_(tellsSize) {}

  Bitmap Load() const override { return bitmap_; }
  PixelSize ExpectedSize() const override {
    return tellsSize_ ? PixelSize{bitmap_.Width, bitmap_.Height} : PixelSize{};
  }

 private:
  Bitmap bitmap_;
  bool tellsSize_;
};

// One colour, read on any thread, which counts its reads and fails each of them when it has no pixels.
class FilePicture final : public Picture {
 public:
  FilePicture(Pixel colour, int side, std::atomic<int>& reads) : bitmap_(side, side, colour), reads_(reads) {}

  Bitmap Load() const override {
    ++reads_;
    if (bitmap_.Pixels.empty()) throw IoError("unreadable");
    return bitmap_;
  }
  PixelSize ExpectedSize() const override { return {std::max(bitmap_.Width, 1), std::max(bitmap_.Height, 1)}; }
  bool LoadsOnAnyThread() const override { return true; }

 private:
  Bitmap bitmap_;
  std::atomic<int>& reads_;
};

std::shared_ptr<const Picture> MakeFlag(Pixel upper, Pixel lower, int side = 8) {
  return std::make_shared<Flag>(upper, lower, side);
}

float CoveredArea(const DrawList& list) {
  float area = 0;
  for (const DrawList::Polygon& polygon : list.Polygons()) {
    float twice = 0;
    for (int i = 0; i < polygon.VertexCount; ++i) {
      const Vec2 from = list.Vertices()[polygon.FirstVertex + i].Position;
      const Vec2 to = list.Vertices()[polygon.FirstVertex + (i + 1) % polygon.VertexCount].Position;
      twice += from.X * to.Y - from.Y * to.X;
    }
    area += std::abs(twice) / 2;
  }
  return area;
}

Rect CoveredBounds(const DrawList& list) {
  Rect bounds{{1e6f, 1e6f}, {-1e6f, -1e6f}};
  for (const auto& [point, uv, tint] : list.Vertices()) {
    bounds.Min = {std::min(bounds.Min.X, std::round(point.X)), std::min(bounds.Min.Y, std::round(point.Y))};
    bounds.Max = {std::max(bounds.Max.X, std::round(point.X)), std::max(bounds.Max.Y, std::round(point.Y))};
  }
  return bounds;
}

TEST(DrawListTest, FillsTheRightPartOfARectangle) {
  const struct {
    FillOrigin Origin;
    float Amount;
    Rect Expected;
  } cases[] = {{FillOrigin::Left, 0.25f, {{0, 0}, {50, 200}}},
               {FillOrigin::Right, 0.25f, {{150, 0}, {200, 200}}},
               {FillOrigin::Bottom, 0.25f, {{0, 0}, {200, 50}}},
               {FillOrigin::Top, 0.25f, {{0, 150}, {200, 200}}},
               {FillOrigin::Clockwise, 0.25f, {{100, 100}, {200, 200}}},
               {FillOrigin::Anticlockwise, 0.25f, {{0, 100}, {100, 200}}},
               {FillOrigin::Clockwise, 0.875f, {{0, 0}, {200, 200}}}};
  for (const auto& [origin, amount, expected] : cases) {
    DrawList list;
    list.DrawFilled(Sprite::Named("ui/panel"), {{0, 0}, {200, 200}}, origin, amount);
    EXPECT_NEAR(CoveredArea(list), 40000 * amount, 1) << static_cast<int>(origin);
    EXPECT_EQ(CoveredBounds(list), expected) << static_cast<int>(origin);
  }
}

TEST(DrawListTest, SlicesAndTilesCoverTheirRectangleExactlyOnce) {
  for (const Vec2 corner : {Vec2{500, 300}, Vec2{10, 300}, Vec2{-333, 7}}) {
    DrawList sliced, tiled;
    sliced.DrawSliced(Sprite::Named("ui/panel"), {{0, 0}, corner});
    tiled.DrawTiled(Sprite::Named("ui/panel"), {{0, 0}, corner});
    EXPECT_NEAR(CoveredArea(sliced), std::abs(corner.X * corner.Y), 1);
    EXPECT_NEAR(CoveredArea(tiled), std::abs(corner.X * corner.Y), 1);
  }
}

TEST(DrawListTest, CutsTurnedShapesAtTheClipAndDropsWhatIsOutside) {
  DrawList list;
  list.SetPlacement(Transform::From({0, 0}, 45), Rect{{0, 0}, {100, 100}});
  list.FillRect({{-10, -10}, {10, 10}}, {});
  list.FillRect({{-50, -50}, {-20, -20}}, {});
  EXPECT_EQ(list.Polygons().size(), 1u);
  EXPECT_NEAR(CoveredArea(list), 100, 0.01);
}

TEST(DrawListTest, AppendedPolygonsKeepTheirPicturesAndVerticesWhenTheOtherListIsCleared) {
  DrawList last;
  std::shared_ptr<const Picture> flag = MakeFlag(Blue, Blue);
  const std::weak_ptr<const Picture> watch = flag;
  last.FillRect({{0, 0}, {5, 5}}, {});
  last.DrawPicture(flag, {{10, 0}, {20, 10}}, {1, 1, 1, 1});
  last.DrawPicture(flag, {{30, 0}, {40, 10}}, {1, 1, 1, 1});
  last.FillRect({{0, 0}, {5, 5}}, {});
  flag.reset();

  // The two flags share a run of the last list; the second copy, after a polygon of another picture, finds that run
  // taken over already.
  DrawList list;
  list.FillRect({{50, 50}, {60, 60}}, {});
  list.Append(last, 1, 1);
  list.FillRect({{70, 70}, {80, 80}}, {});
  list.Append(last, 2, 2);
  last.Clear();
  ASSERT_FALSE(watch.expired());
  ASSERT_EQ(list.Polygons().size(), 5u);
  const DrawList::Polygon& second = list.Polygons()[3];
  EXPECT_EQ(second.Source, watch.lock().get());
  EXPECT_EQ(list.Vertices()[second.FirstVertex].Position, (Vec2{30, 0}));
  list.Clear();
  EXPECT_TRUE(watch.expired());
}

// Each list copies from the one before, as the window's lists do, in whole runs of a picture or in parts of them.
// Whatever a list shows stays alive until it is cleared, and nothing that no list shows. The lists are cleared and
// filled again from case to case.
TEST(DrawListTest, CopiedPicturesLiveAsLongAsAListShowsThem) {
  using Ranges = std::vector<std::pair<int, int>>;
  // The last list draws white, a sprite, three of the first flag, and the second flag.
  const struct {
    const char* Copies;
    Ranges Second;
    Ranges Third;
  } cases[] = {{"whole runs", {{0, 2}, {2, 3}, {5, 1}}, {{2, 1}}},
               {"a run in parts", {{0, 3}, {3, 1}, {4, 2}}, {{3, 1}, {5, 1}}},
               {"out of order", {{4, 2}, {0, 3}, {3, 1}}, {{0, 2}}},
               {"the same twice", {{2, 3}, {2, 3}, {5, 1}}, {{3, 1}}}};
  DrawList first, second, third;
  for (const auto& [copies, secondCopies, thirdCopies] : cases) {
    std::vector<std::shared_ptr<const Picture>> flags{MakeFlag(Red, Red), MakeFlag(Blue, Blue)};
    const std::vector<const Picture*> shown{flags[0].get(), flags[1].get()};
    const std::vector<std::weak_ptr<const Picture>> watched(flags.begin(), flags.end());
    first.FillRect({{0, 0}, {5, 5}}, {});
    first.DrawSprite(Sprite::Named("ui/panel"), {{0, 0}, {5, 5}});
    for (int i = 0; i < 3; ++i) first.DrawPicture(flags[0], {{10.f * i, 0}, {10.f * i + 5, 5}}, {});
    first.DrawPicture(flags[1], {{40, 0}, {45, 5}}, {});
    flags.clear();
    ASSERT_EQ(first.Polygons().size(), 6u);

    for (const auto& [from, count] : secondCopies) second.Append(first, from, count);
    first.Clear();
    for (const auto& [from, count] : thirdCopies) third.Append(second, from, count);
    second.Clear();
    for (std::size_t i = 0; i < shown.size(); ++i) {
      const bool isShown = std::ranges::any_of(
          third.Polygons(), [&](const DrawList::Polygon& polygon) { return polygon.Source == shown[i]; });
      EXPECT_EQ(watched[i].expired(), !isShown) << copies << ", flag " << i;
    }
    third.Clear();
    EXPECT_TRUE(std::ranges::all_of(watched, &std::weak_ptr<const Picture>::expired)) << copies;
  }
}

bool SameDrawing(const DrawList& a, const DrawList& b) {
  const auto sameVertex = [](const DrawList::Vertex& v, const DrawList::Vertex& w) {
    return v.Position == w.Position && v.Uv == w.Uv && v.Tint == w.Tint;
  };
  return std::ranges::equal(a.Polygons(), b.Polygons(), [&](const DrawList::Polygon& p, const DrawList::Polygon& q) {
    return p.Source == q.Source && p.Additive == q.Additive && p.VertexCount == q.VertexCount &&
           std::ranges::equal(a.Vertices().subspan(p.FirstVertex, p.VertexCount),
                              b.Vertices().subspan(q.FirstVertex, q.VertexCount), sameVertex);
  });
}

// Draws frames as the window and the stage do: two lists take turns, and the items that did not change since the last
// frame are copied from its list, mostly to the places where the list being filled held them before it was cleared.
class TakingTurns {
 public:
  // Its area in slices side by side.
  struct Item {
    std::shared_ptr<const Picture> Shows;
    Rect Area;
    int Slices = 1;
    Color Tint;

    bool operator==(const Item&) const = default;
  };

  static void Draw(DrawList& list, const Item& item) {
    const float width = item.Area.Width() / static_cast<float>(item.Slices);
    for (int i = 0; i < item.Slices; ++i) {
      const float left = item.Area.Min.X + static_cast<float>(i) * width;
      list.DrawPicture(item.Shows, {{left, item.Area.Min.Y}, {left + width, item.Area.Max.Y}}, item.Tint);
    }
  }

  // With `refilled`, the list is filled with something else and cleared again first, as if that frame had been
  // thrown away.
  const DrawList& Frame(const std::vector<Item>& items, bool refilled = false) {
    std::swap(list_, last_);
    list_.Clear();
    if (refilled) {
      for (Item item : items) Draw(list_, {item.Shows, item.Area, 3, {1, 1, 1, 0.5f}});
      list_.Clear();
    }
    std::vector<Range> placed;
    for (std::size_t i = 0; i < items.size(); ++i) {
      const int first = static_cast<int>(list_.Polygons().size());
      if (i < drawn_.size() && drawn_[i] == items[i]) {
        list_.Append(last_, placed_[i].First, placed_[i].Count);
      } else {
        Draw(list_, items[i]);
      }
      placed.push_back({first, static_cast<int>(list_.Polygons().size()) - first});
    }
    drawn_ = items;
    placed_ = std::move(placed);
    return list_;
  }

 private:
  struct Range {
    int First = 0;
    int Count = 0;
  };

  DrawList list_;
  DrawList last_;
  std::vector<Item> drawn_;
  std::vector<Range> placed_;
};

// Items that stay, change, grow, moving those after them, hide behind a cover and go; and a frame whose list was
// refilled before. The cover and the page of the first item are opaque pictures; with a new page beside them, the
// atlas lets go of the hidden first item's page.
struct TurnsCase {
  const char* Frame;
  std::function<void(std::vector<TakingTurns::Item>&)> Change;
  bool Refilled = false;
};

std::vector<TurnsCase> ChangingFrames() {
  using Items = std::vector<TakingTurns::Item>;
  const auto cover = MakeFlag(Blue, Blue);
  const auto coverAll = [cover](Items& items) { items.push_back({cover, {{0, 0}, {256, 256}}}); };
  const auto uncover = [](Items& items) { items.resize(4); };
  return {{"the first", [](Items&) {}},
          {"the same", [](Items&) {}},
          {"the same again", [](Items&) {}},
          {"one tinted",
           [](Items& items) {
             items[1].Tint = {0.5f, 1, 1, 1};
           }},
          {"one grown", [](Items& items) { items[0].Slices = 3; }},
          {"the same after the growth", [](Items&) {}},
          {"the same once more", [](Items&) {}},
          {"one changed under a cover",
           [=](Items& items) {
             items[3].Tint = {1, 0.5f, 1, 1};
             coverAll(items);
           }},
          {"still under it", [](Items&) {}},
          {"uncovered", uncover},
          {"the same uncovered", [](Items&) {}},
          {"under a cover beside a new page",
           [=](Items& items) {
             coverAll(items);
             items.push_back({MakeFlag(Red, Red, 1500), {{200, 0}, {220, 20}}});
           }},
          {"uncovered once the atlas let go of a hidden page", uncover},
          {"one gone", [](Items& items) { items.erase(items.begin() + 2); }},
          {"the same after a list was refilled", [](Items&) {}, true},
          {"the same at last", [](Items&) {}}};
}

// The first has a page of its own in the atlas.
std::vector<TakingTurns::Item> FourItems() {
  std::vector<TakingTurns::Item> items;
  for (int i = 0; i < 4; ++i) {
    const float top = 40.f * static_cast<float>(i);
    items.push_back({MakeFlag(Red, Blue, i == 0 ? 1500 : 8), {{0, top}, {100, top + 30}}});
  }
  return items;
}

TEST(DrawListTest, CopiesFromTheLastFrameAsIfDrawnAfresh) {
  std::vector items = FourItems();
  TakingTurns turns;
  for (const auto& [frame, change, refilled] : ChangingFrames()) {
    change(items);
    const DrawList& list = turns.Frame(items, refilled);
    DrawList afresh;
    for (const TakingTurns::Item& item : items) TakingTurns::Draw(afresh, item);
    ASSERT_TRUE(SameDrawing(list, afresh)) << frame;
  }
}

// A renderer that draws into pixels in memory.
struct SoftwareScreen {
  explicit SoftwareScreen(int width = 256, int height = 256)
      : Surface(SDL_CreateRGBSurfaceWithFormat(0, width, height, 32, SDL_PIXELFORMAT_RGBA32), SDL_FreeSurface) {}

  Bitmap Show(const DrawList& list) {
    Shows.Draw(list);
    return Shows.ReadPixels();
  }

  std::unique_ptr<SDL_Surface, decltype(&SDL_FreeSurface)> Surface;
  std::unique_ptr<SDL_Renderer, decltype(&SDL_DestroyRenderer)> Target{SDL_CreateSoftwareRenderer(Surface.get()),
                                                                       SDL_DestroyRenderer};
  Renderer Shows{Target.get()};
};

class RendererTest : public testing::Test {
 protected:
  RendererTest() { list_.SetView({{1, 0}, {0, -1}, {0, 256}}); }

  Bitmap Render() { return screen_.Show(list_); }

  SoftwareScreen screen_;
  Renderer& renderer_ = screen_.Shows;
  DrawList list_;
};

// What was worked out for the polygons of the last list holds for those copied from it to the same places, while the
// atlas keeps its regions.
TEST_F(RendererTest, DrawsCopiedPolygonsAsIfDrawnAfresh) {
  std::vector items = FourItems();
  TakingTurns turns;
  SoftwareScreen afresh;
  for (const auto& [frame, change, refilled] : ChangingFrames()) {
    change(items);
    DrawList drawnAfresh;
    for (const TakingTurns::Item& item : items) TakingTurns::Draw(drawnAfresh, item);
    ASSERT_EQ(screen_.Show(turns.Frame(items, refilled)).Pixels, afresh.Show(drawnAfresh).Pixels) << frame;
  }
}

// Pictures of two pages overlap in turn, so that each needs a batch of its own; a frame that copies some of them from
// the last one draws them in the same order as one drawn afresh, and in as many calls.
TEST_F(RendererTest, KeepsTheOrderOfOverlappingPagesInCopiedFrames) {
  using Items = std::vector<TakingTurns::Item>;
  const auto ownPage = MakeFlag(Red, Red, 1500), shared = MakeFlag(Blue, Blue);
  const Rect area{{0, 0}, {100, 100}}, inner{{20, 20}, {80, 80}}, core{{40, 40}, {60, 60}};
  Items items = {{ownPage, area}, {shared, inner}, {ownPage, core}, {shared, {{45, 45}, {55, 55}}}};
  const struct {
    const char* Frame;
    std::function<void(Items&)> Change;
  } frames[] = {{"the first", [](Items&) {}},
                {"the same", [](Items&) {}},
                {"the last tinted",
                 [](Items& items) {
                   items[3].Tint = {0.5f, 0.5f, 1, 1};
                 }},
                {"the third tinted",
                 [](Items& items) {
                   items[2].Tint = {1, 0.5f, 0.5f, 1};
                 }},
                {"the same after it", [](Items&) {}},
                {"one more on top",
                 [&](Items& items) {
                   items.push_back({ownPage, {{48, 48}, {52, 52}}});
                 }},
                {"the second gone", [](Items& items) { items.erase(items.begin() + 1); }},
                {"the same at last", [](Items&) {}}};
  TakingTurns turns;
  SoftwareScreen afresh;
  for (const auto& [frame, change] : frames) {
    change(items);
    DrawList drawnAfresh;
    for (const TakingTurns::Item& item : items) TakingTurns::Draw(drawnAfresh, item);
    ASSERT_EQ(screen_.Show(turns.Frame(items)).Pixels, afresh.Show(drawnAfresh).Pixels) << frame;
    EXPECT_EQ(renderer_.LastFrame().DrawCalls, afresh.Shows.LastFrame().DrawCalls) << frame;
  }
  EXPECT_EQ(renderer_.LastFrame().DrawCalls, 3);
}

TEST_F(RendererTest, ShowsPicturesUprightAndClippedInOneCall) {
  list_.DrawPicture(MakeFlag(Red, Blue), {{0, 0}, {100, 100}}, {});
  list_.SetPlacement({}, Rect{{100, 0}, {200, 40}});
  list_.DrawPicture(MakeFlag(Blue, Red), {{100, 0}, {200, 100}}, {});
  const Bitmap frame = Render();
  EXPECT_EQ(frame.At(50, 166), Red);
  EXPECT_EQ(frame.At(50, 246), Blue);
  EXPECT_EQ(frame.At(150, 166), Black);
  EXPECT_EQ(frame.At(150, 222), Red);
  EXPECT_EQ(renderer_.LastFrame().DrawCalls, 1);
}

// A picture larger than the window that reaches beyond it, as a continent of the map, is stored only in the tiles that
// show, and looks as it would whole: each tile holds a pixel of its neighbours', so that the seams do not show.
TEST_F(RendererTest, DrawsALargePictureBeyondTheWindowFromTheTilesThatShowAsIfWhole) {
  const Sprite land = Sprite::Named("map/continent_regular");
  list_.SetPlacement({}, Rect{{0, 0}, {256, 256}});
  Paint inPieces;
  inPieces.InPieces = true;
  list_.DrawSprite(land, {{-300, -200}, {420, 420}}, inPieces);
  Render();
  // Of its 6 x 5 tiles, the window shows those from (300, 164) to (556, 420).
  EXPECT_EQ(list_.Polygons().size(), 9u);
  const Bitmap whole = land.PictureFor(1, 0)->Load();
  const std::span tiles = land.TilesFor(1, 0);
  ASSERT_EQ(tiles.size(), 30u);
  for (const SpriteTile& tile : tiles) {
    const Bitmap cut = tile.Piece->Load();
    const auto from = [](float part, int side, float uv, int tileSide) {
      return static_cast<int>(std::lround(part * static_cast<float>(side) - uv * static_cast<float>(tileSide)));
    };
    const int x = from(tile.Part.Min.X, whole.Width, tile.Uv.Min.X, cut.Width);
    const int y = from(1 - tile.Part.Max.Y, whole.Height, 1 - tile.Uv.Max.Y, cut.Height);
    ASSERT_GE(x, 0);
    ASSERT_GE(y, 0);
    ASSERT_LE(x + cut.Width, whole.Width);
    ASSERT_LE(y + cut.Height, whole.Height);
    for (int row = 0; row < cut.Height; ++row) {
      ASSERT_TRUE(std::equal(&cut.At(0, row), &cut.At(0, row) + cut.Width, &whole.At(x, y + row))) << x << " " << y;
    }
  }
  // Wholly within the window, it is drawn whole.
  DrawList within;
  within.SetView({{1, 0}, {0, -1}, {0, 256}});
  within.SetPlacement({}, Rect{{0, 0}, {1000, 1000}});
  within.DrawSprite(land, {{0, 0}, {720, 620}}, inPieces);
  // And a sprite not meant to be drawn in pieces is drawn whole wherever it is.
  within.DrawSprite(land, {{-300, -200}, {420, 420}});
  EXPECT_EQ(within.Polygons().size(), 2u);
}

TEST_F(RendererTest, ReordersOnlyWhatDoesNotOverlap) {
  const auto backdrop = MakeFlag(Red, Red, 1000);
  const auto small = MakeFlag(Blue, Blue);
  for (const float x : {0.f, 80.f, 160.f}) {
    list_.DrawPicture(backdrop, {{x, 0}, {x + 20, 20}}, {});
    list_.DrawPicture(small, {{x, 0}, {x + 20, 20}}, {});
  }
  EXPECT_EQ(Render().At(170, 246), Blue);
  EXPECT_EQ(renderer_.LastFrame().DrawCalls, 2);

  list_.DrawPicture(backdrop, {{160, 0}, {180, 20}}, {});
  EXPECT_EQ(Render().At(170, 246), Red);
}

TEST_F(RendererTest, SkipsOnlyWhatIsWhollyHidden) {
  const Rect all{{0, 0}, {100, 100}};
  const struct {
    const char* Cover;
    Pixel Lower;
    Rect Area;
    Color Tint;
    int Polygons;
  } cases[] = {{"opaque", Blue, all, {}, 1},
               {"with a hole", {0, 0, 0, 0}, all, {}, 2},
               {"fading", Blue, all, {1, 1, 1, 0.9f}, 2},
               {"too small", Blue, {{0, 0}, {100, 99}}, {}, 2}};
  for (const auto& [cover, lower, area, tint, polygons] : cases) {
    list_.Clear();
    list_.DrawPicture(MakeFlag(Red, Red), all, {});
    list_.DrawPicture(MakeFlag(Blue, lower), area, tint);
    Render();
    EXPECT_EQ(renderer_.LastFrame().Polygons, polygons) << cover;
  }
}

TEST_F(RendererTest, SkipsWhatTheSlicesOfABackdropHideTogether) {
  const Rect all{{0, 0}, {100, 100}};
  const struct {
    const char* Slices;
    std::vector<Rect> Pieces;
    int Polygons;
  } cases[] = {
      {"side by side", {{{0, 0}, {100, 60}}, {{0, 60}, {100, 100}}}, 2},
      {"in a grid", {{{0, 0}, {30, 60}}, {{30, 0}, {100, 60}}, {{0, 60}, {30, 100}}, {{30, 60}, {100, 100}}}, 4},
      {"with a gap", {{{0, 0}, {100, 59}}, {{0, 60}, {100, 100}}}, 3},
      {"overlapping, as large as all", {{{0, 0}, {100, 60}}, {{0, 50}, {100, 90}}}, 3}};
  for (const auto& [slices, pieces, polygons] : cases) {
    list_.Clear();
    list_.DrawPicture(MakeFlag(Red, Red), all, {});
    const auto backdrop = MakeFlag(Blue, Blue);
    for (const Rect& piece : pieces) list_.DrawPicture(backdrop, piece, {});
    EXPECT_EQ(Render().At(50, 30), Blue) << slices;
    EXPECT_EQ(renderer_.LastFrame().Polygons, polygons) << slices;
  }
}

// The picture that ends one frame also starts the next, in which the atlas may have started afresh.
TEST_F(RendererTest, ForgetsOldPicturesAndStillDrawsRightly) {
  const auto kept = MakeFlag(Blue, Blue);
  int mostPages = 0;
  for (int frame = 0; frame < 16; ++frame) {
    list_.Clear();
    list_.DrawPicture(kept, {{60, 0}, {80, 20}}, {});
    list_.DrawPicture(MakeFlag(Red, Red, 1500), {{0, 0}, {40, 40}}, {});
    list_.DrawPicture(kept, {{0, 0}, {20, 20}}, {});
    const Bitmap shown = Render();
    ASSERT_EQ(shown.At(10, 10), Blue);
    ASSERT_EQ(shown.At(70, 10), Blue);
    mostPages = std::max(mostPages, renderer_.LastFrame().AtlasPages);
  }
  EXPECT_LT(mostPages, 12);
}

// A loading screen, and then a mine.
TEST_F(RendererTest, KeepsWhatALargeFrameNeedsAfterASmallOne) {
  list_.DrawPicture(MakeFlag(Red, Red), {{0, 0}, {20, 20}}, {});
  Render();
  int loads = 0;
  std::vector<std::shared_ptr<const Picture>> large;
  for (int i = 0; i < 4; ++i) large.push_back(std::make_shared<CountedPicture>(1000, loads));
  for (int frame = 0; frame < 4; ++frame) {
    list_.Clear();
    for (int i = 0; i < 4; ++i) list_.DrawPicture(large[i], {{i * 20.f, 0}, {i * 20.f + 20, 20}}, {});
    ASSERT_EQ(Render().At(70, 10), Blue);
  }
  EXPECT_EQ(loads, 4);
}

TEST_F(RendererTest, LetsGoOfThePagesThatTheLastFrameDidNotUse) {
  int keptLoads = 0, returningLoads = 0;
  const auto kept = std::make_shared<CountedPicture>(8, keptLoads);
  const auto returning = std::make_shared<CountedPicture>(400, returningLoads);
  const auto drawFrame = [&](const std::shared_ptr<const Picture>& extra) {
    list_.Clear();
    list_.DrawPicture(kept, {{0, 0}, {20, 20}}, {});
    list_.DrawPicture(extra, {{20, 0}, {40, 20}}, {});
    return Render().At(30, 10);
  };
  EXPECT_EQ(drawFrame(returning), Blue);
  for (int frame = 0; frame < 6; ++frame) {
    EXPECT_EQ(drawFrame(MakeFlag(Red, Red, 1500)), Red);
    EXPECT_LE(renderer_.LastFrame().AtlasPages, 4);
  }
  EXPECT_EQ(drawFrame(returning), Blue);
  EXPECT_EQ(returningLoads, 2);
  EXPECT_EQ(keptLoads, 1);
}

// One screen giving way to another, each with backdrops of its own and a picture that both show.
TEST_F(RendererTest, LetsGoOfTheLastScreenBeforeGrowingForTheNext) {
  int sharedLoads = 0;
  const auto shared = std::make_shared<CountedPicture>(8, sharedLoads);
  const auto drawScreen = [&](Pixel colour) {
    list_.Clear();
    for (int i = 0; i < 3; ++i) {
      list_.DrawPicture(MakeFlag(colour, colour, 1000), {{i * 20.f, 0}, {i * 20.f + 20, 20}}, {});
    }
    list_.DrawPicture(shared, {{100, 0}, {120, 20}}, {});
    const Bitmap shown = Render();
    EXPECT_EQ(shown.At(50, 10), colour);
    EXPECT_EQ(shown.At(110, 10), Blue);
  };
  drawScreen(Red);
  drawScreen(Black);
  // The second screen's three backdrops and the page of the shared picture, not the first screen's backdrops too.
  EXPECT_EQ(renderer_.LastFrame().AtlasPages, 4);
  EXPECT_EQ(sharedLoads, 1);
}

// A screen whose few shared pictures lie spread over pages full of another screen's: the atlas packs the frame afresh
// rather than keep those pages, and draws it rightly.
TEST_F(RendererTest, PacksAFrameAfreshWhenItsPagesHoldMostlyOtherPictures) {
  int firstLoads = 0, secondLoads = 0;
  const auto first = std::make_shared<CountedPicture>(330, firstLoads);
  const auto second = std::make_shared<CountedPicture>(330, secondLoads);
  // Twelve such pictures fill a page: each shared one comes first in a page of its own screen's.
  const auto drawScreen = [&](Pixel colour) {
    list_.Clear();
    for (const auto& shared : {first, second}) {
      list_.DrawPicture(shared, {{0, 0}, {10, 10}}, {});
      for (int i = 0; i < 11; ++i) list_.DrawPicture(MakeFlag(colour, colour, 330), {{20, 0}, {30, 10}}, {});
    }
    const Bitmap shown = Render();
    EXPECT_EQ(shown.At(25, 5), colour);
  };
  drawScreen(Red);
  EXPECT_EQ(renderer_.LastFrame().AtlasPages, 2);
  drawScreen(Black);
  // Not the first screen's two pages beside the second's.
  EXPECT_EQ(renderer_.LastFrame().AtlasPages, 2);
  EXPECT_EQ(firstLoads, 2);
  EXPECT_EQ(secondLoads, 2);
}

// A panel that has closed left its pictures in the screen's full page, and the screen now shows a picture that no
// longer fits: it is packed afresh onto one page, rather than spread over two that its overlapping parts alternate
// between, one draw call for each turn.
TEST_F(RendererTest, PacksAScreenAfreshRatherThanSpreadItOverTwoPages) {
  int screenLoads = 0;
  std::vector<std::shared_ptr<const Picture>> screen;
  // Framed, the three take 756 of the page's 1,024 rows; the panel takes 152 more beside the counted picture, and
  // leaves too few for the newcomer.
  for (int i = 0; i < 3; ++i) screen.push_back(std::make_shared<Block>(TextureAtlas::PageWidth - 2, 250));
  const auto counted = std::make_shared<CountedPicture>(98, screenLoads);
  const auto panel = std::make_shared<Block>(1400, 150);
  const auto newcomer = std::make_shared<Block>(200, 150);
  const auto show = [&](const std::shared_ptr<const Picture>& extra) {
    list_.Clear();
    for (const auto& picture : screen) {
      list_.DrawPicture(picture, {{0, 0}, {20, 20}}, {});
      if (extra) list_.DrawPicture(extra, {{0, 0}, {20, 20}}, {});
    }
    list_.DrawPicture(counted, {{40, 0}, {60, 20}}, {});
    return Render().At(10, 10);
  };
  EXPECT_EQ(show(nullptr), Blue);
  EXPECT_EQ(show(panel), Blue);
  EXPECT_EQ(renderer_.LastFrame().AtlasPages, 1);
  EXPECT_EQ(show(newcomer), Blue);
  EXPECT_EQ(renderer_.LastFrame().AtlasPages, 1);
  EXPECT_EQ(renderer_.LastFrame().DrawCalls, 1);
  EXPECT_EQ(screenLoads, 2);
  // Packed so, it stays.
  EXPECT_EQ(show(newcomer), Blue);
  EXPECT_EQ(screenLoads, 2);
}

// A screen packed afresh onto strips sized to it, which then shows a large picture more: one more strip would take it
// past a page's rows, so it is packed afresh onto one page rather than spread over three strips.
TEST_F(RendererTest, PacksAScreenOnStripsAfreshOntoOnePage) {
  int screenLoads = 0;
  std::vector<std::shared_ptr<const Picture>> screen;
  for (int i = 0; i < 2; ++i) screen.push_back(std::make_shared<Block>(TextureAtlas::PageWidth - 2, 200));
  const auto counted = std::make_shared<CountedPicture>(100, screenLoads, true);
  // Side by side, below the screen's pictures.
  const auto panel = {std::make_shared<Block>(700, 330), std::make_shared<Block>(700, 330)};
  const auto newcomer = std::make_shared<Block>(200, 300);
  const auto large = std::make_shared<Block>(1200, 300);
  const auto show = [&](std::initializer_list<std::shared_ptr<Block>> extras) {
    list_.Clear();
    for (const auto& picture : screen) list_.DrawPicture(picture, {{0, 0}, {20, 20}}, {});
    list_.DrawPicture(counted, {{40, 0}, {60, 20}}, {});
    for (const auto& picture : extras) list_.DrawPicture(picture, {{0, 0}, {20, 20}}, {});
    return Render().At(10, 10);
  };
  EXPECT_EQ(show(panel), Blue);
  // The panel has closed, and the newcomer does not fit beside its pictures: the screen goes to strips sized to it.
  EXPECT_EQ(show({newcomer}), Blue);
  ASSERT_LE(renderer_.LastFrame().AtlasPixels, long{TextureAtlas::PageWidth} * TextureAtlas::PageHeight);
  ASSERT_EQ(screenLoads, 2);
  EXPECT_EQ(show({newcomer, large}), Blue);
  EXPECT_EQ(renderer_.LastFrame().AtlasPages, 1);
  EXPECT_EQ(screenLoads, 3);
  // Packed so, it stays.
  EXPECT_EQ(show({newcomer, large}), Blue);
  EXPECT_EQ(screenLoads, 3);
}

// A panel that opens over a full page of the screen's own pictures gets a page of its own: the screen is not loaded
// again for it.
TEST_F(RendererTest, KeepsTheScreenPackedWhenAPanelOpensOverAFullPage) {
  int screenLoads = 0;
  std::vector<std::shared_ptr<const Picture>> screen;
  for (int i = 0; i < 3; ++i) screen.push_back(std::make_shared<Block>(TextureAtlas::PageWidth - 2, 330));
  const auto counted = std::make_shared<CountedPicture>(20, screenLoads);
  const auto panel = std::make_shared<Block>(200, 100);
  const auto show = [&](bool withPanel) {
    list_.Clear();
    for (const auto& picture : screen) list_.DrawPicture(picture, {{0, 0}, {20, 20}}, {});
    list_.DrawPicture(counted, {{40, 0}, {60, 20}}, {});
    if (withPanel) list_.DrawPicture(panel, {{0, 0}, {20, 20}}, {});
    return Render().At(10, 10);
  };
  EXPECT_EQ(show(false), Blue);
  EXPECT_EQ(show(true), Blue);
  EXPECT_EQ(renderer_.LastFrame().AtlasPages, 2);
  EXPECT_EQ(screenLoads, 1);
}

// A screen that gives way to another which shares a third of its pictures, as a mine does to the next, keeps its page,
// and the new screen's pictures go to a page of their own.
TEST_F(RendererTest, KeepsThePagesOfAScreenThatTheNextSharesMuchOf) {
  int sharedLoads = 0;
  std::vector<std::shared_ptr<const Picture>> first;
  for (int i = 0; i < 3; ++i) first.push_back(std::make_shared<Block>(TextureAtlas::PageWidth - 2, 250));
  const auto counted = std::make_shared<CountedPicture>(98, sharedLoads);
  const auto show = [&](std::span<const std::shared_ptr<const Picture>> pictures) {
    list_.Clear();
    for (const auto& picture : pictures) list_.DrawPicture(picture, {{0, 0}, {20, 20}}, {});
    list_.DrawPicture(counted, {{40, 0}, {60, 20}}, {});
    return Render().At(10, 10);
  };
  EXPECT_EQ(show(first), Blue);
  const std::vector<std::shared_ptr<const Picture>> second{first[0], std::make_shared<Block>(1400, 300)};
  EXPECT_EQ(show(second), Blue);
  EXPECT_EQ(renderer_.LastFrame().AtlasPages, 2);
  EXPECT_EQ(sharedLoads, 1);
}

// While a panel is open, the screen under it shows a picture more, which goes to a strip beside the full page. Once the
// panel has let go of its view, the screen draws from both pages, though its pictures would fit on half of one: it is
// packed afresh before the next frame, keeping its backdrop. Needing more than a page, or most of one, it keeps them.
TEST(RendererPackingTest, PacksAScreenAfreshOnceAPanelLetsGoWhenItFitsOnOnePage) {
  constexpr long Page = long{TextureAtlas::PageWidth} * TextureAtlas::PageHeight;
  const struct {
    const char* Screen;
    std::vector<int> ScreenRows, PanelRows;
    bool PacksAfresh;
  } cases[] = {
      {"a screen of half a page", {250}, {330, 330}, true},
      {"a screen of most of a page", {300, 300}, {300}, false},
      {"a screen of a whole page", {330, 330, 330}, {}, false},
  };
  for (const auto& [name, screenRows, panelRows, packsAfresh] : cases) {
    SoftwareScreen screen;
    DrawList list;
    list.SetView({{1, 0}, {0, -1}, {0, 256}});
    int screenLoads = 0, backdropLoads = 0;
    std::vector<std::shared_ptr<const Picture>> blocks;
    for (const int rows : screenRows) blocks.push_back(std::make_shared<Block>(TextureAtlas::PageWidth - 2, rows));
    const auto counted = std::make_shared<CountedPicture>(20, screenLoads, true);
    const auto backdrop = std::make_shared<CountedPicture>(1000, backdropLoads, true);
    std::vector<std::shared_ptr<const Picture>> panel;
    for (const int rows : panelRows) panel.push_back(std::make_shared<Block>(TextureAtlas::PageWidth - 2, rows));
    const auto newcomer = std::make_shared<Block>(200, 150);
    const auto prepare = [&](bool withPanel, bool withNewcomer) {
      list.Clear();
      list.DrawPicture(backdrop, {{200, 200}, {220, 220}}, {});
      for (const auto& picture : blocks) list.DrawPicture(picture, {{0, 0}, {20, 20}}, {});
      list.DrawPicture(counted, {{40, 0}, {60, 20}}, {});
      if (withPanel) {
        for (const auto& picture : panel) list.DrawPicture(picture, {{80, 0}, {100, 20}}, {});
      }
      if (withNewcomer) list.DrawPicture(newcomer, {{120, 0}, {140, 20}}, {});
      screen.Shows.Prepare(list);
    };
    const auto show = [&](bool withPanel, bool withNewcomer) {
      prepare(withPanel, withNewcomer);
      screen.Shows.Submit();
      return screen.Shows.ReadPixels();
    };
    show(false, false);
    show(true, false);
    show(true, true);
    ASSERT_EQ(screen.Shows.LastFrame().AtlasPages, 3) << name;
    // The frame after the panel has closed.
    prepare(false, true);
    screen.Shows.LetGoOfUnshownPictures();
    screen.Shows.Submit();
    for (int frame = 0; frame < 2; ++frame) {
      const Bitmap shown = show(false, true);
      EXPECT_EQ(shown.At(10, 10), Blue) << name;
      EXPECT_EQ(shown.At(50, 10), Blue) << name;
      EXPECT_EQ(shown.At(130, 10), Blue) << name;
      EXPECT_EQ(shown.At(210, 210), Blue) << name;
    }
    const long backdropPixels = 1002L * 1002;
    EXPECT_EQ(screen.Shows.LastFrame().AtlasPages, packsAfresh ? 2 : 3) << name;
    EXPECT_EQ(screen.Shows.LastFrame().AtlasPixels,
              packsAfresh ? Page / 2 + backdropPixels : Page * 5 / 4 + backdropPixels)
        << name;
    EXPECT_EQ(screenLoads, packsAfresh ? 2 : 1) << name;
    EXPECT_EQ(backdropLoads, 1) << name;
  }
}

// Pictures of many heights share rows: shelves as high as each would have taken more than a page.
TEST_F(RendererTest, PacksPicturesOfManyHeightsIntoOnePage) {
  list_.Clear();
  for (const int height : {330, 210, 135, 85, 54, 34, 21, 13, 8}) {
    list_.DrawPicture(std::make_shared<Block>(100, height), {{0, 0}, {20, 20}}, {});
  }
  list_.DrawPicture(std::make_shared<Block>(1500, 200), {{20, 0}, {40, 20}}, {});
  list_.DrawPicture(MakeFlag(Red, Red), {{40, 0}, {60, 20}}, {});
  const Bitmap shown = Render();
  EXPECT_EQ(shown.At(10, 10), Blue);
  EXPECT_EQ(shown.At(30, 10), Blue);
  EXPECT_EQ(shown.At(50, 10), Red);
  EXPECT_EQ(renderer_.LastFrame().AtlasPages, 1);
}

// A panel that opens over a full page: the page added for it is as large as what it still has to load.
TEST_F(RendererTest, AddsAPageAsLargeAsTheFrameStillNeeds) {
  constexpr long Page = long{TextureAtlas::PageWidth} * TextureAtlas::PageHeight;
  const struct {
    const char* Panel;
    std::vector<std::shared_ptr<const Picture>> Pictures;
    long AddedPixels;
  } cases[] = {
      {"a few small pictures", {std::make_shared<Block>(40, 40), std::make_shared<Block>(60, 30)}, Page / 4},
      {"a strip's worth", {std::make_shared<Block>(1400, 300), std::make_shared<Block>(1400, 300)}, Page * 3 / 4},
      {"a picture that cannot tell its size", {std::make_shared<Block>(40, 40, false)}, Page},
  };
  // Three fill a page, framed as they are, to its last row but one.
  std::vector<std::shared_ptr<const Picture>> mine;
  for (int i = 0; i < 3; ++i) mine.push_back(std::make_shared<Block>(TextureAtlas::PageWidth - 2, 339));
  for (const auto& [panel, pictures, addedPixels] : cases) {
    SoftwareScreen screen;
    DrawList list;
    list.SetView({{1, 0}, {0, -1}, {0, 256}});
    const auto show = [&](std::span<const std::shared_ptr<const Picture>> panelPictures) {
      list.Clear();
      for (const auto& picture : mine) list.DrawPicture(picture, {{0, 0}, {10, 10}}, {});
      for (const auto& picture : panelPictures) list.DrawPicture(picture, {{20, 0}, {40, 20}}, {});
      return screen.Show(list).At(30, 10);
    };
    show({});
    ASSERT_EQ(screen.Shows.LastFrame().AtlasPixels, Page) << panel;
    EXPECT_EQ(show(pictures), Blue) << panel;
    EXPECT_EQ(screen.Shows.LastFrame().AtlasPixels, Page + addedPixels) << panel;
  }
}

// A screen packed afresh onto a page sized to it, over which a panel then opens: the panel's page is sized to the panel
// too, not a full page.
TEST_F(RendererTest, AddsAPageAsLargeAsAPanelNeedsOverAScreenPackedAfresh) {
  constexpr long Page = long{TextureAtlas::PageWidth} * TextureAtlas::PageHeight;
  std::atomic<int> sharedReads = 0;
  const auto first = std::make_shared<FilePicture>(Blue, 330, sharedReads);
  const auto second = std::make_shared<FilePicture>(Blue, 330, sharedReads);
  // Side by side, so that none hides another.
  const auto show = [&](std::span<const std::shared_ptr<const Picture>> pictures) {
    list_.Clear();
    float x = 0;
    for (const auto& picture : pictures) list_.DrawPicture(picture, {{x, 0}, {x + 8, 8}}, {}), x += 8;
    return Render().At(20, 4);
  };
  // Two full pages, each led by one of the pictures that the next screen shares.
  std::vector<std::shared_ptr<const Picture>> crowded;
  for (const auto& shared : {first, second}) {
    crowded.push_back(shared);
    for (int i = 0; i < 11; ++i) crowded.push_back(MakeFlag(Red, Red, 330));
  }
  show(crowded);
  ASSERT_EQ(renderer_.LastFrame().AtlasPixels, 2 * Page);
  // Packed afresh: one row of five pictures, on half a page.
  std::vector<std::shared_ptr<const Picture>> screen{first, second};
  for (int i = 0; i < 3; ++i) screen.push_back(std::make_shared<Block>(250, 250));
  EXPECT_EQ(show(screen), Blue);
  ASSERT_EQ(renderer_.LastFrame().AtlasPixels, Page / 2);
  // Too tall for the 180 rows left below them.
  screen.push_back(std::make_shared<Block>(1500, 200));
  EXPECT_EQ(show(screen), Blue);
  EXPECT_EQ(renderer_.LastFrame().AtlasPixels, Page / 2 + Page / 4);
  EXPECT_EQ(sharedReads, 4);
}

// Each atlas packs the picture in a place of its own, and the one that drew it last must not mislead the other.
TEST_F(RendererTest, DrawsAPictureThatTwoRenderersShareWhereEachHoldsIt) {
  const auto shared = MakeFlag(Blue, Blue);
  const auto first = MakeFlag(Red, Red, 64);
  SoftwareScreen other;
  DrawList otherList;
  otherList.SetView({{1, 0}, {0, -1}, {0, 256}});
  otherList.DrawPicture(first, {{0, 0}, {20, 20}}, {});
  otherList.DrawPicture(shared, {{20, 0}, {40, 20}}, {});
  list_.DrawPicture(shared, {{20, 0}, {40, 20}}, {});
  for (int frame = 0; frame < 3; ++frame) {
    ASSERT_EQ(other.Show(otherList).At(30, 246), Blue) << frame;
    ASSERT_EQ(Render().At(30, 246), Blue) << frame;
  }
}

// The game's own way of drawing, where a display offers it: SDL's OpenGL renderer of a hidden window.
class OpenGlScreen {
 public:
  OpenGlScreen() {
    SDL_SetHint(SDL_HINT_RENDER_OPENGL_SHADERS, "0");
    if (!SDL_getenv("DISPLAY") || SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) return;
    hasVideo_ = true;
    window_.reset(SDL_CreateWindow("", 0, 0, 256, 256, SDL_WINDOW_HIDDEN | SDL_WINDOW_OPENGL));
    for (int index = 0; window_ && index < SDL_GetNumRenderDrivers(); ++index) {
      SDL_RendererInfo info{};
      if (SDL_GetRenderDriverInfo(index, &info) == 0 && std::string_view(info.name) == "opengl") {
        target_.reset(SDL_CreateRenderer(window_.get(), index, 0));
      }
    }
    if (target_) shows_ = std::make_unique<Renderer>(target_.get());
  }
  ~OpenGlScreen() {
    shows_.reset();
    target_.reset();
    window_.reset();
    if (hasVideo_) SDL_QuitSubSystem(SDL_INIT_VIDEO);
  }

  Renderer* Shows() { return shows_.get(); }

 private:
  bool hasVideo_ = false;
  std::unique_ptr<SDL_Window, decltype(&SDL_DestroyWindow)> window_{nullptr, SDL_DestroyWindow};
  std::unique_ptr<SDL_Renderer, decltype(&SDL_DestroyRenderer)> target_{nullptr, SDL_DestroyRenderer};
  std::unique_ptr<Renderer> shows_;
};

// Making and filling a texture turns OpenGL's texturing off behind SDL's back: a frame that stores new pictures, on
// the first page or on a page of their own, still draws them from their texture rather than in the tint alone.
TEST(OpenGlRendererTest, DrawsFromTheTexturesThatEachFrameFilled) {
  OpenGlScreen screen;
  if (!screen.Shows()) {
    // Run on a virtual display, the test must not pass for want of one.
    if (SDL_getenv("LODEWORKS_TEST_NEEDS_OPENGL")) FAIL() << "no display with an OpenGL renderer";
    GTEST_SKIP() << "no display with an OpenGL renderer";
  }
  for (const int side : {8, 16, 1500}) {
    DrawList list;
    list.SetView({{1, 0}, {0, -1}, {0, 256}});
    list.DrawPicture(MakeFlag(Red, Blue, side), {{0, 0}, {100, 100}}, {});
    screen.Shows()->Draw(list);
    const Bitmap frame = screen.Shows()->ReadPixels();
    EXPECT_EQ(frame.At(50, 166), Red) << side;
    EXPECT_EQ(frame.At(50, 246), Blue) << side;
  }
}

// The clear pixel drawn to free the pages let go of is drawn from its texture too, after a frame filled another: drawn
// in the tint alone, it would be a white pixel in a way of drawing of its own, which the driver prepares for it alone.
TEST(OpenGlRendererTest, FreesLetGoPagesWithoutMarkingTheTarget) {
  OpenGlScreen screen;
  if (!screen.Shows()) {
    if (SDL_getenv("LODEWORKS_TEST_NEEDS_OPENGL")) FAIL() << "no display with an OpenGL renderer";
    GTEST_SKIP() << "no display with an OpenGL renderer";
  }
  DrawList first;
  first.SetView({{1, 0}, {0, -1}, {0, 256}});
  first.DrawPicture(MakeFlag(Red, Red, 8), {{0, 0}, {256, 256}}, {});
  screen.Shows()->Draw(first);
  // A backdrop, on a texture of its own, away from the corner where the clear pixel goes.
  DrawList next;
  next.SetView({{1, 0}, {0, -1}, {0, 256}});
  next.DrawPicture(MakeFlag(Blue, Blue, 1500), {{100, 0}, {200, 100}}, {});
  screen.Shows()->Prepare(next);
  screen.Shows()->LetGoOfUnshownPictures();
  ASSERT_EQ(screen.Shows()->LastFrame().AtlasPages, 1);
  EXPECT_EQ(screen.Shows()->ReadPixels().At(0, 0), Red);
  screen.Shows()->Submit();
  EXPECT_EQ(screen.Shows()->ReadPixels().At(150, 200), Blue);
}

// Frames are read in bands of rows, and few are as high as a whole number of them.
TEST(RendererReadTest, ReadsEveryRowOfTheFrameOpaque) {
  for (const int height : {1, 63, 64, 150}) {
    SoftwareScreen screen(70, height);
    const auto shade = [](int row) { return static_cast<Uint8>(row * 255 / 150); };
    for (int row = 0; row < height; ++row) {
      SDL_SetRenderDrawColor(screen.Target.get(), shade(row), 40, 255 - shade(row), 90);
      SDL_RenderDrawLine(screen.Target.get(), 0, row, 69, row);
    }
    const Bitmap read = screen.Shows.ReadPixels();
    ASSERT_EQ(read.Width, 70);
    ASSERT_EQ(read.Height, height);
    for (int row = 0; row < height; ++row) {
      const Pixel expected{shade(row), 40, static_cast<Uint8>(255 - shade(row)), 255};
      ASSERT_EQ(read.At(0, row), expected) << height << " high, row " << row;
      ASSERT_EQ(read.At(69, row), expected) << height << " high, row " << row;
    }
  }
}

TEST_F(RendererTest, LeavesOutAnUnreadablePictureAndLogsOnce) {
  EngineErrors errors;
  list_.FillRect({{0, 0}, {20, 20}}, {0, 0, 1});
  list_.DrawPicture(MakeFlag(Red, Red, 0), {{0, 0}, {20, 20}}, {});
  Render();
  EXPECT_EQ(Render().At(10, 246), Blue);
  EXPECT_EQ(errors.Messages.size(), 1u);
}

// A new screen's pictures are read together; each is read once, shows where it is drawn, and a failure is logged once.
TEST_F(RendererTest, ReadsTheNewPicturesOfAFrameOnceEach) {
  EngineErrors errors;
  std::atomic<int> reads = 0;
  const Pixel colours[] = {Red, Blue, {0, 255, 0, 255}, {255, 255, 0, 255}, {0, 255, 255, 255}, {}};
  for (int i = 0; i < std::ssize(colours); ++i) {
    const float x = 30.f * static_cast<float>(i);
    list_.DrawPicture(std::make_shared<FilePicture>(colours[i], i == 5 ? 0 : 8, reads), {{x, 0}, {x + 20, 20}}, {});
  }
  for (int frame = 0; frame < 2; ++frame) {
    const Bitmap shown = Render();
    for (int i = 0; i < 5; ++i) ASSERT_EQ(shown.At(30 * i + 10, 246), colours[i]) << i << ", frame " << frame;
    EXPECT_EQ(shown.At(160, 246), Black) << frame;
  }
  EXPECT_EQ(reads, 6);
  EXPECT_EQ(errors.Messages.size(), 1u);
}

// What a backdrop hides, such as the mine being built behind the loading screen, is not read ahead either.
TEST_F(RendererTest, ReadsNothingAheadThatABackdropHides) {
  std::atomic<int> reads = 0;
  for (const float x : {0.f, 30.f, 60.f}) {
    list_.DrawPicture(std::make_shared<FilePicture>(Red, 8, reads), {{x, 0}, {x + 20, 20}}, {});
  }
  list_.DrawPicture(MakeFlag(Blue, Blue), {{0, 0}, {256, 256}}, {});
  EXPECT_EQ(Render().At(10, 246), Blue);
  EXPECT_EQ(reads, 0);
}

// A screen's pictures are read ahead a few at a time, so that they are not all held at once; each is read once.
TEST(TextureAtlasTest, ReadsAheadAFewPicturesAtATime) {
  SoftwareScreen screen;
  TextureAtlas atlas(screen.Target.get());
  std::atomic<int> reads = 0;
  DrawList list;
  std::vector<std::shared_ptr<const Picture>> pictures;
  for (int i = 0; i < 8; ++i) {
    pictures.push_back(std::make_shared<FilePicture>(Red, 300, reads));
    list.DrawPicture(pictures.back(), {{0, 0}, {20, 20}}, {});
  }
  const std::span frame = list.Polygons();
  atlas.ReadAhead(frame);
  EXPECT_GT(reads, 1);
  EXPECT_LT(reads, 4);
  for (const auto& picture : pictures) {
    const int before = reads;
    EXPECT_NE(atlas.RegionOf(*picture, frame).Texture, nullptr);
    EXPECT_LE(reads - before, 3);
  }
  EXPECT_EQ(reads, 8);
}

// A picture larger than a batch is read as it is stored, not held ahead while the others are stored.
TEST(TextureAtlasTest, ReadsAPictureLargerThanABatchOnlyAsItIsStored) {
  SoftwareScreen screen;
  TextureAtlas atlas(screen.Target.get());
  std::atomic<int> smallReads = 0;
  std::atomic<int> largeReads = 0;
  DrawList list;
  const auto large = std::make_shared<FilePicture>(Blue, 600, largeReads);
  list.DrawPicture(large, {{0, 0}, {20, 20}}, {});
  std::vector<std::shared_ptr<const Picture>> small;
  for (int i = 0; i < 3; ++i) {
    small.push_back(std::make_shared<FilePicture>(Red, 100, smallReads));
    list.DrawPicture(small.back(), {{0, 0}, {20, 20}}, {});
  }
  const std::span frame = list.Polygons();
  atlas.ReadAhead(frame);
  EXPECT_EQ(smallReads, 3);
  EXPECT_EQ(largeReads, 0);
  for (const auto& picture : small) EXPECT_NE(atlas.RegionOf(*picture, frame).Texture, nullptr);
  EXPECT_EQ(largeReads, 0);
  EXPECT_NE(atlas.RegionOf(*large, frame).Texture, nullptr);
  EXPECT_EQ(largeReads, 1);
  EXPECT_EQ(smallReads, 3);
}

// The page made beside the driver's start is the first page of pictures; a backdrop, stored first, takes another.
TEST(TextureAtlasTest, TakesThePageMadeAheadForItsFirstPictures) {
  SoftwareScreen screen;
  SDL_Texture* madeAhead =
      TextureAtlas::MakePage(screen.Target.get(), TextureAtlas::PageWidth, TextureAtlas::PageHeight);
  ASSERT_NE(madeAhead, nullptr);
  TextureAtlas atlas(screen.Target.get(), madeAhead);
  const auto backdrop = MakeFlag(Red, Red, 1500);
  const auto small = MakeFlag(Blue, Blue);
  DrawList list;
  list.DrawPicture(backdrop, {{0, 0}, {256, 256}}, {});
  list.DrawPicture(small, {{0, 0}, {20, 20}}, {});
  const std::span frame = list.Polygons();
  const SDL_Texture* backdropPage = atlas.RegionOf(*backdrop, frame).Texture;
  EXPECT_NE(backdropPage, nullptr);
  EXPECT_NE(backdropPage, madeAhead);
  EXPECT_EQ(atlas.RegionOf(*small, frame).Texture, madeAhead);
}

}  // namespace
}  // namespace lw
