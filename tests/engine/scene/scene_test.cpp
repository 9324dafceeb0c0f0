/*
 * Builds small trees under one scene and checks what the stage makes of them: lifecycle calls,
 * update order, layout, draw order, culling and reports of visibility. Test components write down
 * the calls they get, and the tests compare those records with what is expected. Placements() may
 * reuse results of earlier walks, whereas PlacementsAfresh() does not, so two tests compare both
 * after long series of changes. Hooks such as enabling and disabling run at once, but updates,
 * reports of visibility and the freeing of destroyed nodes need RunFrames().
 */
#include <functional>
#include <random>

#include "engine/core/errors.h"
#include "engine/core/frame_loop.h"
#include "engine/scene/camera.h"
#include "engine/scene/graphic.h"
#include "engine/scene/stage.h"
#include "support/test_support.h"

namespace lw {
namespace {

// Writes each lifecycle call into a log that it holds by reference. The log must outlive the
// component, which still writes to it while being destroyed.
class Probe final : public Component {
 public:
  explicit Probe(std::string& log) : log_(log) { SetUpdating(true); }

  // Runs inside the disable hook, so that a test can change the tree while the stage is still
  // walking it.
  Action WhenDisabled = [] {};

 private:
  void OnEnable() override { log_ += "enable "; }
  void Start() override { log_ += "start "; }
  void Update(float) override { log_ += "update "; }
  void OnDestroy() override { log_ += "destroy "; }
  void OnDisable() override {
    log_ += "disable ";
    WhenDisabled();
  }

  std::string& log_;
};

// Writes its name in every update, while it updates.
class Ticker final : public Component {
 public:
  Ticker(std::string& log, char name) : log_(log), name_(name) { SetUpdating(true); }

  using Component::SetUpdating;
  // Runs right after the name is logged, so its changes fall between this component's update and
  // the next one's.
  Action WhenUpdated = [] {};

 private:
  void Update(float) override {
    log_ += name_;
    WhenUpdated();
  }

  std::string& log_;
  char name_;
};

class Box final : public SceneItem {
 public:
  Box() {
    GetNode().SetSize({20, 20});
    WatchVisibility();
  }
  Rect Bounds() const override {
    // The count shows whether a walk came to this box at all; tests set it to 0 and then look for
    // further questions.
    ++BoundsAsked;
    return SceneItem::Bounds();
  }

  mutable int BoundsAsked = 0;
  std::vector<bool> Changes;

 private:
  void OnVisibilityChanged(bool onScreen) override { Changes.push_back(onScreen); }
};

// An item that starts to watch its visibility only when asked.
class Lamp final : public SceneItem {
 public:
  Lamp() { GetNode().SetSize({20, 20}); }
  void Watch() { WatchVisibility(); }

  std::vector<bool> Changes;

 private:
  void OnVisibilityChanged(bool onScreen) override { Changes.push_back(onScreen); }
};

class SceneTest : public testing::Test {
 protected:
  // Returns the node rather than the box, so that calls can be chained and boxes nested.
  static Node& AddBox(Node& parent, std::string name) { return parent.AddChild(std::move(name)).Add<Box>().GetNode(); }
  static std::string DrawOrder() {
    std::string names;
    for (const Placement& placement : Stage::Get().Placements()) names += placement.Item->GetNode().Name();
    return names;
  }

  Node& scene_ = Stage::Get().CreateScene("Game");
  // Without a camera, boxes that stand directly in the scene are not placed. The member must stay
  // below scene_, from which it is initialised.
  Camera& camera_ = scene_.AddChild().Add<Camera>();
  std::string log_;
};

TEST_F(SceneTest, StartWaitsForTheFirstFrameInWhichTheComponentRuns) {
  Node& parent = scene_.AddChild();
  parent.AddChild().Add<Probe>(log_);
  // Disabled before any frame has run, the probe is neither started nor updated.
  parent.SetActive(false);
  RunFrames();
  EXPECT_EQ(log_, "enable disable ");

  log_.clear();
  // The first round starts the component, the second only enables and updates it. Being disabled
  // already, it gets no second "disable" when it is destroyed.
  for (int i = 0; i < 2; ++i) {
    parent.SetActive(true);
    RunFrames();
    parent.SetActive(false);
  }
  parent.Destroy();
  EXPECT_EQ(log_, "enable start update disable enable update disable destroy ");
}

TEST_F(SceneTest, DestroyingEndsHandlesAtOnceAndFreesAtTheEndOfTheFrame) {
  Node& parent = scene_.AddChild("Parent");
  const Handle<Probe> probe = parent.AddChild("Child").Add<Probe>(log_);
  probe->OnDisposal([this] { log_ += "disposed"; });
  CompositeDisposable owner;
  parent.DestroyWith(owner);

  // Hooks run and handles turn false within this call, but the objects stay in memory until the
  // frame ends. That is why the probe can still be asked for its node below, and why a box added
  // to that node starts out with a dead handle.
  owner.Dispose();
  EXPECT_FALSE(probe);
  EXPECT_EQ(log_, "enable disable destroy disposed");
  EXPECT_EQ(scene_.Find("Child"), nullptr);
  EXPECT_FALSE(Handle<Box>(probe->GetNode().AddChild().Add<Box>()));
  RunFrames();
  EXPECT_THROW(probe->GetNode(), NullReferenceError);
}

TEST_F(SceneTest, AHookMayDestroyTheSceneThatIsBeingHidden) {
  // The first probe destroys the scene in the middle of the walk that disables it. Both probes
  // must still be disabled and destroyed exactly once.
  scene_.AddChild().Add<Probe>(log_).WhenDisabled = [this] { scene_.Destroy(); };
  std::string sibling;
  scene_.AddChild().Add<Probe>(sibling);
  scene_.SetActive(false);
  RunFrames();
  EXPECT_EQ(log_, "enable disable destroy ");
  EXPECT_EQ(sibling, log_);
  EXPECT_EQ(Stage::Get().FindScene("Game"), nullptr);
}

TEST_F(SceneTest, UpdatesKeepTheirOrderWhileComponentsStopRestartAndAreDestroyed) {
  // Plain pointers: an entry must not be used after the frame in which its node was destroyed.
  std::vector<Ticker*> tickers;
  for (char name : std::string("abcdefgh")) tickers.push_back(&scene_.AddChild().Add<Ticker>(log_, name));
  const auto frame = [this] {
    log_.clear();
    RunFrames();
    return log_;
  };
  EXPECT_EQ(frame(), "abcdefgh");

  // Within a frame: one that is destroyed is not updated, and one stopped and restarted keeps its place.
  tickers[0]->WhenUpdated = [&] {
    // In one frame, 'a' destroys 'c' and stops 'd', and 'b' starts 'd' again before its turn
    // comes. So only 'c' is missing from "abdefgh".
    tickers[2]->GetNode().Destroy();
    tickers[3]->SetUpdating(false);
  };
  tickers[1]->WhenUpdated = [&] { tickers[3]->SetUpdating(true); };
  EXPECT_EQ(frame(), "abdefgh");
  tickers[0]->WhenUpdated = tickers[1]->WhenUpdated = [] {};

  // So many stop that the list closes its gaps; those left, and those that come back, update once a frame.
  for (int i : {1, 4, 5, 6}) tickers[i]->SetUpdating(false);
  EXPECT_EQ(frame(), "adh");
  // Unlike 'd' above, these two sat out a whole frame and lost their places. They join at the end
  // in the order of their restart, 'f' before 'b'.
  tickers[5]->SetUpdating(true);
  tickers[1]->SetUpdating(true);
  // One destroyed after the updates is freed at the end of that frame, before the next frame's updates.
  bool lateDestroyed = false;
  CompositeDisposable lateHook;
  FrameLoop::Add(lateHook, FramePhase::LateUpdate, [&] {
    if (!std::exchange(lateDestroyed, true)) tickers[7]->GetNode().Destroy();
  });
  // 'h' still appears, because it is destroyed only after this frame's updates.
  EXPECT_EQ(frame(), "adhfb");
  tickers[3]->GetNode().Destroy();
  EXPECT_EQ(frame(), "afb");
}

TEST_F(SceneTest, AnchorsFollowThePlayAreaOfAnyWindow) {
  Node& bar = scene_.AddChild().Add<Canvas>().GetNode().AddChild();
  // Stretches the bar along the top edge, so its width follows from the margins and its place from
  // the height of the area.
  bar.SetAnchors({0, 1}, {1, 1});
  bar.SetPivot({0.5f, 1});
  bar.SetHeight(50);
  bar.SetMargins({.Left = 10, .Right = 30});

  Stage::Get().SetWindowSize(1080, 2400);
  // At two pixels a unit the area measures 540 by 1200: the bar runs from 10 to 540 - 30 = 510 and
  // from 1200 - 50 = 1150 to the top.
  EXPECT_EQ(bar.ScreenRect(), (Rect{{10, 1150}, {510, 1200}}));
  Stage::Get().SetWindowSize(1000, 480);
  EXPECT_EQ(bar.ScreenRect(), (Rect{{10, 910}, {510, 960}}));
  // The area takes 270 of the 1000 pixels, so its left edge lies at (1000 - 270) / 2 = 365. The
  // window's y runs down and the screen's runs up, so pixel row 0 is height 960.
  EXPECT_EQ(Stage::Get().GetScreen().FromWindow({365, 0}), (Vec2{0, 960}));
}

TEST_F(SceneTest, PositionsConvertBetweenWorldAndScreen) {
  camera_.GetNode().SetPosition({0, -1000});
  camera_.SetZoom(2);
  Node& parent = scene_.AddChild();
  parent.SetPosition({10, -1000});
  parent.SetScale(2);
  Node& child = parent.AddChild();
  child.SetPosition({5, 5});

  // The child is in the world at (10 + 2 * 5, -1000 + 2 * 5) = (20, -990), which is (20, 10) from
  // the camera. Zoom doubles that to (40, 20), and the screen's centre (270, 480) is added.
  EXPECT_EQ(child.ScreenPosition(), (Vec2{310, 500}));
  child.SetScreenPosition({270, 480});
  // The screen's centre is the camera's place, (0, -1000). From the parent that is (-10, 0),
  // halved by its scale.
  EXPECT_EQ(child.Position(), (Vec2{-5, 0}));
  child.SetParentKeepingWorldPosition(scene_);
  EXPECT_EQ(child.Position(), camera_.ScreenToWorld({270, 480}));
  // The child is inside the scene by now, so this would close a circle.
  EXPECT_THROW(scene_.SetParent(child), ArgumentError);
}

TEST_F(SceneTest, SortsByLayerThenOrderThenTreeAndShowsOnlyWorldsWithACamera) {
  AddBox(scene_.AddChild().Add<Canvas>().GetNode(), "h");
  Node& a = AddBox(scene_, "a");
  AddBox(a, "b").SetOrder(-1);
  AddBox(scene_, "c");
  AddBox(scene_.AddChild().Add<World>("map").GetNode(), "m");
  // The canvas comes first in the tree but is drawn over the scene's own boxes. "m" is left out,
  // as no camera shows the world "map".
  EXPECT_EQ(DrawOrder(), "bach");
  a.SetSiblingIndex(scene_.ChildCount() - 1);
  EXPECT_EQ(DrawOrder(), "bcah");
  a.SetLayer(Layer::Effects);
  // "b" takes its layer from its parent "a" and keeps its order of -1, so it comes just before
  // "a", and both move above the canvas.
  EXPECT_EQ(DrawOrder(), "chba");
  AddBox(scene_, "e").SetLayer(Layer::Effects);
  AddBox(scene_, "f").SetOrder(-1);
  AddBox(scene_, "g").SetLayer(Layer::Background);
  EXPECT_EQ(DrawOrder(), "gfchbae");

  // The scene's own boxes vanish with their camera, while the canvas needs none.
  camera_.SetEnabled(false);
  scene_.AddChild().Add<Camera>("map");
  EXPECT_EQ(DrawOrder(), "mh");
}

// A walk that gives every placement the layer and order that the last one gave it, in the order of the tree, keeps
// the last depth order; the placements that it refers to may still have traded places in the tree.
TEST_F(SceneTest, SortsAgainWhenOrdersTradePlacesAndKeepsTheSortWhenOnlyEqualsMove) {
  Node& a = AddBox(scene_, "a");
  Node& b = AddBox(scene_, "b");
  Node& c = AddBox(scene_, "c");
  a.SetOrder(1);
  b.SetOrder(1);
  EXPECT_EQ(DrawOrder(), "cab");
  // The tree now gives b, a, c, but layers and orders still read 1, 1, 0 as before. The kept sort
  // is valid, yet its places now stand for other boxes.
  b.SetSiblingIndex(a.SiblingIndex());
  EXPECT_EQ(DrawOrder(), "cba");
  b.SetOrder(0);
  c.SetOrder(1);
  EXPECT_EQ(DrawOrder(), "bac");
  // In the order b, a, c the orders go from 0, 1, 1 to 1, 0, 1: the same values in other places,
  // so the sort has to be done again.
  a.SetOrder(0);
  b.SetOrder(1);
  EXPECT_EQ(DrawOrder(), "abc");
  c.SetLayer(Layer::Background);
  EXPECT_EQ(DrawOrder(), "cab");
}

TEST_F(SceneTest, ShowsSpacesInTheOrderOfTheTreeAsTheirNodesMove) {
  Node& first = scene_.AddChild().Add<Canvas>().GetNode();
  AddBox(first, "a");
  Node& second = scene_.AddChild().Add<Canvas>().GetNode();
  AddBox(second, "b");
  EXPECT_EQ(DrawOrder(), "ab");
  second.SetSiblingIndex(0);
  EXPECT_EQ(DrawOrder(), "ba");
  // Inside the first canvas, the second comes after "a", which was there already.
  second.SetParent(first);
  EXPECT_EQ(DrawOrder(), "ab");
}

TEST_F(SceneTest, AMovedSubtreeKeepsItsOwnPlacements) {
  Node& from = scene_.AddChild("from");
  AddBox(from, "a");
  Node& moved = from.AddChild("moved");
  AddBox(moved, "c");
  AddBox(moved, "d");
  Node& to = scene_.AddChild("to");
  for (const char* name : {"x", "y", "z"}) AddBox(to, name);
  EXPECT_EQ(DrawOrder(), "acdxyz");
  // The run "cd" leaves the middle of the list for its end, so what was kept for it must move
  // along with its boxes.
  moved.SetParentKeepingWorldPosition(to);
  EXPECT_EQ(DrawOrder(), "axyzcd");
}

TEST_F(SceneTest, SkipsWhatIsOffScreenAndReportsWhenItAppears) {
  Node& group = scene_.AddChild();
  group.SetY(-2000);
  Box& far = group.AddChild().Add<Box>();
  Box& walker = group.AddChild().Add<Box>();
  RunFrames();
  far.BoundsAsked = 0;

  // Neither move brings anything onto the screen, so the far box must not be asked for its bounds,
  // although its sibling and the camera have moved.
  walker.GetNode().SetX(5);
  camera_.GetNode().SetY(-10);
  RunFrames();
  EXPECT_EQ(far.BoundsAsked, 0);

  // With the group at -2000 this puts the walker at height 0, in view.
  walker.GetNode().SetY(2000);
  RunFrames(2);
  EXPECT_TRUE(walker.IsOnScreen());
  group.SetActive(false);
  RunFrames();
  EXPECT_EQ(walker.Changes, (std::vector{true, false}));
  // A box that was never on screen gets no report, not even a first false.
  EXPECT_TRUE(far.Changes.empty());
}

// The bounds by which a subtree is culled follow whatever moves it or what it holds, at once or in turn. Each case
// brings a box from off the screen onto it, step by step, with a frame after each step.
TEST_F(SceneTest, BoundsFollowWhatMovesTheNodeAndWhatItEncloses) {
  using Step = std::function<void(Node & parent, Node & child)>;
  struct Case {
    const char* Name;
    std::vector<Step> Steps;
  };
  // Each step takes the child 2000 further out, up to 160000, before it comes home, so bounds that
  // merely grew at every move would become very wide.
  std::vector<Step> manyMoves{[](Node&, Node& child) { child.SetY(-2000); }};
  for (int move = 1; move <= 80; ++move) manyMoves.push_back([move](Node&, Node& child) { child.SetX(move * 2000.f); });
  manyMoves.push_back([](Node&, Node& child) { child.SetPosition({0, 0}); });
  const std::vector<Case> cases{
      {"the child moves many times", manyMoves},
      {"a sibling moves and goes",
       {[](Node& parent, Node& child) {
          child.SetY(-2000);
          // Being the second child, the sibling is ChildAt(1) below. It widens what the parent
          // encloses, and its moves and its end must not keep the box from being found again.
          AddBox(parent, "sibling").SetY(-3000);
        },
        [](Node& parent, Node&) { parent.ChildAt(1).SetY(-2500); },
        [](Node& parent, Node& child) {
          parent.ChildAt(1).SetY(-3500);
          parent.ChildAt(1).Destroy();
          child.SetY(0);
        }}},
      {"the parent moves",
       {[](Node& parent, Node&) { parent.SetY(-2000); }, [](Node& parent, Node&) { parent.SetY(0); }}},
      {"the child moves", {[](Node&, Node& child) { child.SetY(-2000); }, [](Node&, Node& child) { child.SetY(0); }}},
      {"both move at once",
       {[](Node& parent, Node&) { parent.SetY(-2000); },
        [](Node& parent, Node& child) {
          parent.SetY(-1000);
          child.SetY(1000);
        }}},
      {"the child moves, and then the parent",
       {[](Node& parent, Node&) { parent.SetY(-2000); }, [](Node&, Node& child) { child.SetY(1000); },
        [](Node& parent, Node&) { parent.SetY(-1000); }}},
      {"the parent scales",
       {[](Node&, Node& child) { child.SetY(-2000); }, [](Node& parent, Node&) { parent.SetScale(0.01f); }}},
      {"the parent turns",
       {[](Node& parent, Node& child) {
          // The box starts at -2000; turned by half a circle, its offset of -1000 becomes +1000
          // and cancels the parent's place.
          parent.SetY(-1000);
          child.SetY(-1000);
        },
        [](Node& parent, Node&) { parent.SetRotation(180); }}},
      {"the child grows",
       {[](Node&, Node& child) { child.SetY(-2000); }, [](Node&, Node& child) { child.SetHeight(4000); }}},
      {"the clipping parent's pivot moves",
       {[](Node& parent, Node& child) {
          parent.SetSize({100, 100});
          parent.SetClipping(true);
          parent.SetY(-560);
          child.SetY(40);
        },
        [](Node& parent, Node&) {
          // The parent's rectangle rises by half its height, 50, and takes the child along from
          // -520 to -470. The screen's lower edge is at -480, so the box comes into view.
          parent.SetPivot({0.5f, 0});
        }}},
  };
  for (const Case& test : cases) {
    Node& parent = scene_.AddChild();
    Node& child = AddBox(parent, "box");
    for (std::size_t step = 0; step < test.Steps.size(); ++step) {
      test.Steps[step](parent, child);
      RunFrames();
      // Only the last step of a case may bring the box onto the screen.
      EXPECT_EQ(child.Get<Box>()->IsOnScreen(), step + 1 == test.Steps.size()) << test.Name << ", step " << step;
    }
    parent.Destroy();
  }
}

// As many items are on screen before as after, so only which they are tells who came and who left.
TEST_F(SceneTest, ReportsItemsThatTradePlacesAndThoseThatStartWatching) {
  Node& leaving = AddBox(scene_, "leaving");
  Node& coming = AddBox(scene_, "coming");
  coming.SetY(-3000);
  Lamp& lamp = scene_.AddChild().Add<Lamp>();
  RunFrames();

  leaving.SetY(-3000);
  coming.SetY(0);
  RunFrames();
  EXPECT_EQ(leaving.Get<Box>()->Changes, (std::vector{true, false}));
  EXPECT_EQ(coming.Get<Box>()->Changes, (std::vector{true}));

  // The lamp is on screen already, and starting to watch reports no change. Its first report is
  // therefore that it has left.
  lamp.Watch();
  RunFrames();
  EXPECT_TRUE(lamp.Changes.empty());
  lamp.GetNode().SetY(-3000);
  RunFrames();
  EXPECT_EQ(lamp.Changes, (std::vector{false}));
}

// What placements inherit is kept once for all that share it, and every fade makes more of it; beyond a few thousand a
// walk starts afresh, and what did not change must come out as before.
TEST_F(SceneTest, AgreesWithPlacingAfreshAcrossManyDifferentFades) {
  Node& fading = AddBox(scene_, "fading");
  AddBox(fading, "inner").SetOrder(1);
  Node& window = scene_.AddChild("window");
  window.SetSize({100, 100});
  window.SetClipping(true);
  AddBox(AddBox(window, "still"), "below").SetAlpha(0.5f);
  constexpr int Frames = 5000;
  for (int frame = 1; frame <= Frames; ++frame) {
    // Runs from 1/5001 to 5000/5001, so each frame has an alpha of its own and never reaches fully
    // opaque.
    fading.SetAlpha(static_cast<float>(frame) / (Frames + 1));
    RunFrames();
    // Comparing is left to every 500th frame; the others only add further fades.
    if (frame % 500 != 0 && frame < Frames) continue;
    // Copied, so that the comparison does not depend on the kept list staying as it is during the
    // second walk.
    const std::vector<Placement> kept = CopyOf(Stage::Get().Placements());
    const std::vector<Placement> afresh = Stage::Get().PlacementsAfresh();
    ASSERT_EQ(kept.size(), 4u);
    for (std::size_t i = 0; i < kept.size(); ++i) {
      ASSERT_EQ(kept[i].Item, afresh[i].Item) << "frame " << frame;
      ASSERT_EQ(kept[i].Clip, afresh[i].Clip) << "frame " << frame;
      ASSERT_EQ(kept[i].Alpha, afresh[i].Alpha) << "frame " << frame;
      ASSERT_EQ(kept[i].Order, afresh[i].Order) << "frame " << frame;
    }
  }
  // "inner" is drawn last because of its order of 1, so the placement at the back carries the
  // alpha inherited from "fading".
  EXPECT_EQ(DrawOrder(), "fadingstillbelowinner");
  EXPECT_EQ(Stage::Get().Placements().back().Alpha, static_cast<float>(Frames) / (Frames + 1));
}

TEST_F(SceneTest, KeepsWhatDidNotChangeAndAgreesWithPlacingAfresh) {
  // A fixed seed, so that a failing round comes up again with the same standard library.
  std::mt19937 random(7);
  const auto pick = [&](int count) { return std::uniform_int_distribution(0, count - 1)(random); };
  const auto amount = [&](float most) { return std::uniform_real_distribution(-most, most)(random); };
  std::vector<Handle<Node>> nodes{scene_, scene_.AddChild().Add<Canvas>().GetNode()};
  const auto anyNode = [&]() -> Node* {
    // Destroyed nodes leave empty handles, which go before the pick. The scene itself is never
    // destroyed here, so the list cannot run empty, for which pick() would have no valid range.
    std::erase_if(nodes, [](const Handle<Node>& node) { return !node; });
    return nodes[pick(static_cast<int>(nodes.size()))].Get();
  };
  // Makes the first sixty boxes and also stands twice among the changes, so it is drawn twice as
  // often as destroying.
  const auto grow = [&] {
    Node& node = AddBox(*anyNode(), "");
    node.SetPosition({amount(80), amount(150)});
    nodes.emplace_back(node);
  };
  for (int i = 0; i < 60; ++i) grow();

  const std::vector<std::function<void(Node&)>> changes{
      [&](Node& node) {
        node.SetPosition(node.Position() + Vec2{amount(40), amount(40)});
      },
      [&](Node& node) {
        node.SetSize({20 + amount(15), 20 + amount(15)});
      },
      [&](Node& node) { node.SetScale(1 + amount(0.5f)); },
      [&](Node& node) { node.SetAlpha(pick(3) / 2.f); },
      [&](Node& node) { node.SetLayer(pick(2) ? std::optional(Layer::Effects) : std::nullopt); },
      [&](Node& node) { node.SetOrder(pick(3) - 1); },
      [&](Node& node) { node.SetActive(!node.IsActiveSelf()); },
      [&](Node& node) { node.SetClipping(pick(2)); },
      [&](Node& node) { node.SetIgnoresPointer(pick(2)); },
      [&](Node& node) { node.SetSiblingIndex(pick(4)); },
      [&](Node& node) {
        // A node cannot go into its own subtree; SetParent() would throw.
        if (Node* parent = anyNode(); !parent->IsWithin(node)) node.SetParent(*parent);
      },
      [&](Node& node) {
        if (Box* box = node.Get<Box>()) box->SetEnabled(!box->IsEnabled());
      },
      [&](Node& node) {
        // Spares the scene and its direct children, among them the canvas and the camera's node.
        if (&node != &scene_ && node.Parent() != &scene_) node.Destroy();
      },
      [&](Node&) { grow(); },
      [&](Node&) { grow(); },
      [&](Node&) {
        camera_.GetNode().SetPosition({amount(100), amount(100)});
      },
  };
  std::size_t compared = 0;
  for (int round = 0; round < 400; ++round) {
    // The loop includes 0, so a round makes one to four changes before its frame.
    for (int change = pick(4); change >= 0; --change) changes[pick(static_cast<int>(changes.size()))](*anyNode());
    RunFrames();
    const std::vector<Placement> kept = CopyOf(Stage::Get().Placements());
    const std::vector<Placement> afresh = Stage::Get().PlacementsAfresh();
    ASSERT_EQ(kept.size(), afresh.size()) << "round " << round;
    compared += kept.size();
    for (std::size_t i = 0; i < kept.size(); ++i) {
      ASSERT_EQ(kept[i].Item, afresh[i].Item) << "round " << round;
      // Compared exactly, with no tolerance: a kept transform must equal the one computed anew.
      ASSERT_EQ(kept[i].ToScreen, afresh[i].ToScreen) << "round " << round;
      ASSERT_EQ(kept[i].Clip, afresh[i].Clip) << "round " << round;
      ASSERT_EQ(kept[i].Alpha, afresh[i].Alpha) << "round " << round;
      ASSERT_EQ(kept[i].SortingLayer, afresh[i].SortingLayer) << "round " << round;
      ASSERT_EQ(kept[i].Order, afresh[i].Order) << "round " << round;
      ASSERT_EQ(kept[i].IgnoresPointer, afresh[i].IgnoresPointer) << "round " << round;
      ASSERT_TRUE(kept[i].Item->IsOnScreen()) << "round " << round;
    }
    // Each box has been told of every change of its visibility.
    for (const Handle<Node>& node : nodes) {
      const Box* box = node ? node->Get<Box>() : nullptr;
      if (!box) continue;
      // A box without any report has never been seen, so it must be off screen; otherwise the last
      // report must match its present state.
      ASSERT_EQ(!box->Changes.empty() && box->Changes.back(), box->IsOnScreen()) << "round " << round;
    }
  }
  // Comparing empty lists would prove nothing, so the rounds must average more than five
  // placements.
  EXPECT_GT(compared, 400u * 5) << "too little of the scene was on screen to tell";
}

TEST_F(SceneTest, AStillSubtreeIsNotVisitedWhileItsSiblingMoves) {
#ifdef LODEWORKS_CHECK_CACHES
  GTEST_SKIP() << "every frame is also placed afresh, to check what was kept";
#endif
  Box& still = AddBox(scene_, "still").Get<Box>()->GetNode().AddChild().Add<Box>();
  Box& mover = AddBox(scene_, "mover").AddChild().Add<Box>();
  RunFrames();
  // The first frame has to place everything; only what is asked after it counts.
  still.BoundsAsked = 0;
  mover.GetNode().SetX(5);
  RunFrames();
  EXPECT_EQ(still.BoundsAsked, 0);
  EXPECT_TRUE(still.IsOnScreen());
  // Shows that the second frame did walk the tree, so the 0 above is not merely a walk that never
  // took place.
  EXPECT_GT(mover.BoundsAsked, 0);
}

}  // namespace
}  // namespace lw
