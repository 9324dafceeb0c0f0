/*
 * Checks that a frame drawn with the previous frame's list at hand comes out the same as one drawn
 * from nothing. The fixture keeps two lists and swaps them on each comparison, so a stale copy can
 * be carried from frame to frame until a comparison exposes it. One test applies seeded random
 * changes to images, labels and meshes and compares after each round. The other counts how often
 * an item is asked to draw, which shows when its old output was reused.
 */
#include <functional>
#include <random>

#include "engine/render/draw_list.h"
#include "engine/ui/image.h"
#include "engine/ui/label.h"
#include "ui_fixture.h"

namespace lw {
namespace {

// Polygons must match in order, and vertices are reached through each polygon's own FirstVertex,
// so the two lists may lay out their vertices differently and still be equal. Positions, UVs and
// tints are compared without tolerance.
bool SameDrawing(const DrawList& a, const DrawList& b) {
  if (a.Polygons().size() != b.Polygons().size()) return false;
  for (std::size_t i = 0; i < a.Polygons().size(); ++i) {
    const DrawList::Polygon& p = a.Polygons()[i];
    const DrawList::Polygon& q = b.Polygons()[i];
    if (p.Source != q.Source || p.Additive != q.Additive || p.VertexCount != q.VertexCount) return false;
    for (int corner = 0; corner < p.VertexCount; ++corner) {
      const DrawList::Vertex& v = a.Vertices()[p.FirstVertex + corner];
      const DrawList::Vertex& w = b.Vertices()[q.FirstVertex + corner];
      if (v.Position != w.Position || v.Uv != w.Uv || v.Tint != w.Tint) return false;
    }
  }
  return true;
}

class DrawingTest : public UiFixture {
 protected:
  // Draws the frame as the window does, from the list of the last one, and afresh beside it.
  bool DrawsAsAfresh() {
    // After the swap last_ holds what the previous call drew, and list_ holds the older frame,
    // which must be cleared before it is filled again. On the first call both are empty.
    std::swap(list_, last_);
    list_.Clear();
    Stage::Get().Draw(list_, &last_);
    DrawList afresh;
    Stage::Get().DrawAfresh(afresh);
    return SameDrawing(list_, afresh);
  }

  DrawList list_;
  DrawList last_;
};

TEST_F(DrawingTest, WhatIsDrawnAgainIsWhatItShowsNow) {
  // The fixed seed repeats the same sequence on each run, so a failing round can be reproduced
  // with the same standard library.
  std::mt19937 random(3);
  // Gives 0 to count - 1, so count must be at least 1; pick(3) / 2.f yields 0, 0.5 or 1.
  const auto pick = [&](int count) { return std::uniform_int_distribution(0, count - 1)(random); };
  const auto amount = [&](float most) { return std::uniform_real_distribution(-most, most)(random); };
  std::vector<Image*> images;
  std::vector<Label*> labels;
  for (int i = 0; i < 12; ++i) {
    Node& node = canvas_.AddChild();
    node.SetSize({60, 40});
    node.SetPosition({amount(200), amount(400)});
    // Indices 0, 3, 6 and 9 become labels and the other eight become images.
    if (i % 3 == 0) {
      labels.push_back(&node.Add<Label>("Ore " + std::to_string(i)));
    } else {
      images.push_back(&node.Add<Image>(Color{0.2f, 0.4f, 0.6f, 1}));
    }
  }
  const auto someTriangles = [&](Mesh& mesh) {
    std::vector<MeshVertex> corners;
    for (int i = 0; i < 4; ++i)
      corners.push_back({{amount(60), amount(60)}, {pick(2) / 1.f, pick(2) / 1.f}, {1, 1, 1, 1}});
    // Two triangles share the edge from corner 0 to corner 2; with random corners they may overlap
    // or wind either way.
    mesh.SetTriangles(corners, {0, 1, 2, 0, 2, 3});
  };
  std::vector<Mesh*> meshes;
  for (int i = 0; i < 3; ++i) {
    Node& node = canvas_.AddChild();
    node.SetPosition({amount(200), amount(400)});
    someTriangles(*meshes.emplace_back(&node.Add<Mesh>()));
  }
  const auto anImage = [&] { return images[pick(static_cast<int>(images.size()))]; };
  const auto aLabel = [&] { return labels[pick(static_cast<int>(labels.size()))]; };
  const auto aMesh = [&] { return meshes[pick(static_cast<int>(meshes.size()))]; };
  const std::vector<std::function<void()>> changes{
      [&] {
        anImage()->SetColor({amount(1), 0.5f, 0.5f, 1});
      },
      [&] { anImage()->SetAlpha(pick(3) / 2.f); },
      [&] { anImage()->SetFill(pick(5) / 4.f); },
      [&] { anImage()->SetFillOrigin(pick(2) ? FillOrigin::Right : FillOrigin::Top); },
      [&] { anImage()->SetFlipped(pick(2), pick(2)); },
      [&] {
        anImage()->GetNode().SetSize({20 + amount(10), 20 + amount(10)});
      },
      [&] {
        anImage()->GetNode().SetPosition({amount(200), amount(400)});
      },
      [&] {
        anImage()->GetNode().SetPivot({pick(2) / 1.f, 0.5f});
      },
      [&] { aLabel()->SetText("Ore " + std::to_string(pick(100))); },
      [&] {
        aLabel()->SetColor({1, amount(1), 0, 1});
      },
      [&] {
        aLabel()->SetOutline(pick(3), {0, 0, 0, 1});
      },
      [&] { aLabel()->SetCaretVisible(pick(2)); },
      [&] {
        aLabel()->GetNode().SetSize({40 + amount(30), 30});
      },
      [&] { aLabel()->GetNode().SetAlpha(pick(3) / 2.f); },
      [&] { someTriangles(*aMesh()); },
      [&] { aMesh()->SetSprite(pick(2) ? Sprite::Named("ui/panel") : Sprite()); },
      [&] {
        aMesh()->SetColor({0.5f, amount(1), 1, 1});
      },
      [&] { Stage::Get().SetWindowSize(540 * (1 + pick(2)), 960 * (1 + pick(2))); },
  };
  for (int round = 0; round < 300; ++round) {
    // Every seventh round skips this change, so round 7 compares a frame in which nothing changed,
    // while round 0 still gets the one below.
    if (round % 7 != 0) changes[pick(static_cast<int>(changes.size()))]();
    // A hit test between frames places the scene without drawing it, and the next change comes after.
    if (round % 5 == 0) {
      Stage::Get().Placements();
      changes[pick(static_cast<int>(changes.size()))]();
    }
    RunFrames();
    // Stops at the first mismatch, since later frames would build on the wrong list.
    ASSERT_TRUE(DrawsAsAfresh()) << "round " << round;
  }
}

class CountedBox final : public SceneItem {
 public:
  CountedBox() {
    KeepDrawingWhileUnchanged();
    GetNode().SetSize({50, 50});
  }
  void Change() { InvalidateDrawing(); }
  int Draws = 0;

 private:
  void Draw(DrawList& list) override {
    // Counts draws into either list, so a comparison adds 1 when the box was copied and 2 when it
    // was drawn again.
    ++Draws;
    list.FillRect(GetNode().LocalRect(), {1, 0, 0, 1});
  }
};

TEST_F(DrawingTest, CopiesWhatDidNotChangeFromTheListOfTheLastFrameOnly) {
#ifdef LODEWORKS_CHECK_CACHES
  GTEST_SKIP() << "every frame is also drawn afresh, to check what was copied";
#endif
  CountedBox& box = canvas_.AddChild().Add<CountedBox>();
  RunFrames();
  ASSERT_TRUE(DrawsAsAfresh());
  const int drawn = box.Draws;
  // Each frame draws it once more beside the list, to compare.
  ASSERT_TRUE(DrawsAsAfresh());
  EXPECT_EQ(box.Draws, drawn + 1);

  box.Change();
  ASSERT_TRUE(DrawsAsAfresh());
  // One more than the last check for the fresh list, and one because the change ruled out copying.
  EXPECT_EQ(box.Draws, drawn + 3);
  box.GetNode().SetX(10);
  RunFrames();
  ASSERT_TRUE(DrawsAsAfresh());
  EXPECT_EQ(box.Draws, drawn + 5);
  // A change stays known through a hit test's placing, and through a placing of the scene that copies the box.
  box.Change();
  Stage::Get().Placements();
  // The new node alters the scene after the hit test has placed it, so the box's pending change
  // has to outlast another placing.
  canvas_.AddChild().SetX(20);
  ASSERT_TRUE(DrawsAsAfresh());
  EXPECT_EQ(box.Draws, drawn + 7);

  // What moves below it leaves it where it was.
  CountedBox& child = box.GetNode().AddChild().Add<CountedBox>();
  RunFrames();
  ASSERT_TRUE(DrawsAsAfresh());
  const int drawnBeside = box.Draws;
  child.GetNode().SetX(30);
  RunFrames();
  ASSERT_TRUE(DrawsAsAfresh());
  EXPECT_EQ(box.Draws, drawnBeside + 1);
  // Two comparisons at two draws each: the child was new in the first and had moved in the second.
  EXPECT_EQ(child.Draws, 4);

  // The next call swaps this emptied list into last_, leaving nothing to copy from, so the box is
  // drawn into both lists even though it did not change.
  list_.Clear();
  ASSERT_TRUE(DrawsAsAfresh());
  EXPECT_EQ(box.Draws, drawnBeside + 3);
}

}  // namespace
}  // namespace lw
