#include <SDL_render.h>

#include <algorithm>
#include <cmath>
#include <functional>
#include <vector>

#include "engine/core/errors.h"
#include "engine/render/draw_list.h"
#include "engine/render/renderer.h"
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
  CountedPicture(int side, int& loads) : flag_(Blue, Blue, side), loads_(loads) {}

  Bitmap Load() const override {
    ++loads_;
    return flag_.Load();
  }

 private:
  Flag flag_;
  int& loads_;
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

// Two lists that take turns, as the window's do: items that did not change are copied from the last frame's list,
// mostly to the places where the list being filled held them before it was cleared.
TEST(DrawListTest, CopiesFromTheLastFrameAsIfDrawnAfresh) {
  struct Item {
    std::shared_ptr<const Picture> Shows;
    int Rectangles = 1;
    float Shade = 1;
    int FirstPolygon = -1;
    int PolygonCount = 0;
  };
  std::vector<Item> items;
  for (int i = 0; i < 4; ++i) items.push_back({MakeFlag(Red, Blue)});
  const auto draw = [](DrawList& list, const Item& item) {
    for (int i = 0; i < item.Rectangles; ++i) {
      list.DrawPicture(item.Shows, {{i * 10.f, item.Shade}, {i * 10.f + 5, 5}}, {item.Shade, 1, 1, 1});
    }
  };
  const struct {
    const char* Frame;
    std::function<void(std::vector<Item>&)> Change;
    bool FilledAndDropped = false;
  } frames[] = {{"the first", [](auto&) {}},
                {"the same", [](auto&) {}},
                {"the same again", [](auto&) {}},
                {"one changed", [](auto& changed) { changed[1].Shade = 0.5f; }},
                {"one grown, moving those after it", [](auto& changed) { changed[0].Rectangles = 3; }},
                {"the same after moving", [](auto&) {}},
                {"the same once more", [](auto&) {}},
                {"one gone", [](auto& changed) { changed.erase(changed.begin() + 2); }},
                {"the same after filling the list with something else", [](auto&) {}, true},
                {"the same at last", [](auto&) {}}};
  DrawList list, last;
  for (const auto& [frame, change, filledAndDropped] : frames) {
    std::vector<Item> before = items;
    change(items);
    std::swap(list, last);
    list.Clear();
    if (filledAndDropped) {
      for (const Item& item : items) draw(list, {item.Shows, 2, 0.25f});
      list.Clear();
    }
    for (std::size_t i = 0; i < items.size(); ++i) {
      Item& item = items[i];
      const int first = static_cast<int>(list.Polygons().size());
      const bool same = item.FirstPolygon >= 0 && i < before.size() && before[i].Shows == item.Shows &&
                        before[i].Rectangles == item.Rectangles && before[i].Shade == item.Shade;
      if (same) {
        list.Append(last, item.FirstPolygon, item.PolygonCount);
      } else {
        draw(list, item);
      }
      item.FirstPolygon = first;
      item.PolygonCount = static_cast<int>(list.Polygons().size()) - first;
    }
    DrawList afresh;
    for (const Item& item : items) draw(afresh, item);
    ASSERT_TRUE(SameDrawing(list, afresh)) << frame;
  }
}

class RendererTest : public testing::Test {
 protected:
  RendererTest() { list_.SetView({{1, 0}, {0, -1}, {0, 256}}); }

  Bitmap Render() {
    renderer_.Draw(list_);
    return renderer_.ReadPixels();
  }

  std::unique_ptr<SDL_Surface, decltype(&SDL_FreeSurface)> surface_{
      SDL_CreateRGBSurfaceWithFormat(0, 256, 256, 32, SDL_PIXELFORMAT_RGBA32), SDL_FreeSurface};
  std::unique_ptr<SDL_Renderer, decltype(&SDL_DestroyRenderer)> target_{SDL_CreateSoftwareRenderer(surface_.get()),
                                                                        SDL_DestroyRenderer};
  Renderer renderer_{target_.get()};
  DrawList list_;
};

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

TEST_F(RendererTest, LeavesOutAnUnreadablePictureAndLogsOnce) {
  EngineErrors errors;
  list_.FillRect({{0, 0}, {20, 20}}, {0, 0, 1});
  list_.DrawPicture(MakeFlag(Red, Red, 0), {{0, 0}, {20, 20}}, {});
  Render();
  EXPECT_EQ(Render().At(10, 246), Blue);
  EXPECT_EQ(errors.Messages.size(), 1u);
}

}  // namespace
}  // namespace lw
