/*
 * Checks a scroll window whose content can be dragged, zoomed and animated, and a line drawn
 * through given points. The window tests share one layout and call ResetView first, so that each
 * starts from a known position and zoom. Pointer input and animations show their effect once
 * frames have run, so frames are run before anything is read back.
 */
#include "engine/core/frame_loop.h"
#include "toolkit_fixture.h"
#include "ui/widgets/pinchable_scroll_rect.h"
#include "ui/widgets/ui_line.h"

namespace lw {
namespace {

using TreeWidgets = ToolkitFixture;

constexpr std::string_view ZoomableMap = R"(
  <PinchableScrollRect name="Window" anchor="fill">
    <Node name="Map" size="1200 1600"><Button name="Spot" size="40" pos="0 0"/></Node>
  </PinchableScrollRect>)";

TEST_F(TreeWidgets, ADragMovesTheContentAndALockHoldsIt) {
  Show(ZoomableMap);
  auto& window = The<PinchableScrollRect>("Window");
  window.ResetView();
  RunFrames();
  EXPECT_EQ(window.ContentPosition(), PinchableScrollRect::RestPosition);

  Drag(Middle, Middle + Vec2{100, 50}, 5);
  const Vec2 moved = window.ContentPosition() - PinchableScrollRect::RestPosition;
  EXPECT_NEAR(moved.X, 100, 0.5);
  // Only the length of the vertical move is compared, which leaves open the way the content's y
  // axis runs.
  EXPECT_NEAR(std::abs(moved.Y), 50, 0.5);

  window.LockMove(true);
  const Vec2 locked = window.ContentPosition();
  Drag(Middle, Middle + Vec2{-200, 0}, 5);
  // The lock holds the zoom as well as the position.
  Pointer::Get().TurnWheel(3);
  RunFrames();
  EXPECT_EQ(window.ContentPosition(), locked);
  EXPECT_EQ(window.Zoom(), 1);
}

TEST_F(TreeWidgets, TheWheelZoomsAboutThePointerWithinItsRange) {
  Show(ZoomableMap);
  auto& window = The<PinchableScrollRect>("Window");
  window.ResetView();
  RunFrames();
  const Vec2 pointer = Middle + Vec2{80, 0};
  Pointer::Get().Move(pointer);
  // The pointer's place is taken in content coordinates before and after the zoom. If the zoom
  // worked about any other point, the two would differ.
  const Vec2 underPointer = window.Content().ScreenToLocal(Pointer::Get().Position());
  Pointer::Get().TurnWheel(2);
  RunFrames();
  EXPECT_GT(window.Zoom(), 1.2f);
  const Vec2 stillUnder = window.Content().ScreenToLocal(Pointer::Get().Position());
  EXPECT_NEAR((stillUnder - underPointer).Length(), 0, 0.5) << "the point under the pointer stays put";

  Pointer::Get().TurnWheel(-40);
  RunFrames();
  EXPECT_EQ(window.Zoom(), PinchableScrollRect::MinZoom);
}

TEST_F(TreeWidgets, AnimateToArrivesAndResetAnimationStopsIt) {
  Show(ZoomableMap);
  auto& window = The<PinchableScrollRect>("Window");
  window.ResetView();
  window.AnimateTo({200, 300}, 0.8f, Ease::InOutSine, 1);
  // Halfway through, the content must be clearly on its way, neither still at the start nor
  // already at 200.
  RunSeconds(0.5);
  EXPECT_GT(window.ContentPosition().X, 10);
  EXPECT_LT(window.ContentPosition().X, 190);
  RunSeconds(0.6);
  EXPECT_NEAR(window.ContentPosition().X, 200, 0.01);
  EXPECT_NEAR(window.Zoom(), 0.8f, 0.001);

  window.AnimateTo({-300, 0}, 1, Ease::Linear, 1);
  RunSeconds(0.2);
  // The position is read after the reset, since the content must stay where it was caught and not
  // jump to its target.
  window.ResetAnimation();
  const Vec2 stopped = window.ContentPosition();
  RunSeconds(1);
  EXPECT_EQ(window.ContentPosition(), stopped);
}

TEST_F(TreeWidgets, ALineCoversItsSegmentsAtItsWidth) {
  Show(R"(<Line name="L" line-width="6" color="#ff0000"/>)");
  auto& line = The<UiLine>("L");
  EXPECT_EQ(line.Bounds(), Rect{});
  // A width of 6 reaches 3 to each side of a segment. The first segment therefore goes down to y =
  // -3 and the second out to x = 103, while the open ends stop at x = 0 and y = 50 without any
  // extra.
  line.SetPoints({{0, 0}, {100, 0}, {100, 50}});
  EXPECT_NEAR(line.Bounds().Min.X, 0, 0.01);
  EXPECT_NEAR(line.Bounds().Max.X, 103, 0.01);
  EXPECT_NEAR(line.Bounds().Min.Y, -3, 0.01);
  EXPECT_NEAR(line.Bounds().Max.Y, 50, 0.01);
  line.SetPoints({{5, 5}, {5, 5}});
  EXPECT_EQ(line.Bounds(), Rect{}) << "a segment without length draws nothing";
  EXPECT_EQ(line.GetColor(), (Color{1, 0, 0, 1}));
}

}  // namespace
}  // namespace lw
