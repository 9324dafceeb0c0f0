/*
 * Drives the map camera with a simulated pointer and wheel and checks dragging, gliding, zooming
 * and the lock that open drawers put on it. The fixture builds a scene with a camera and no game
 * around it, and its tests run once for a desktop and once for a touch platform. The last test
 * calls the clamping function directly.
 */
#include "map/camera/map_camera.h"

#include "engine/json/config.h"
#include "engine/platform/platform.h"
#include "engine/scene/stage.h"
#include "engine/ui/pointer.h"
#include "map/camera/camera_switch.h"
#include "map/model/map_events.h"
#include "support/test_support.h"

namespace lw {
namespace {

constexpr Rect MapBounds{{-800, -1350}, {800, 1350}};

class MapCameraTest : public testing::TestWithParam<PlatformKind> {
 protected:
  MapCameraTest() {
    // Set before the proxy is added, so that the camera code sees the platform under test from the
    // start. Both members are ready here, as they are initialised before the constructor's body
    // runs.
    Platform::Get().Kind = GetParam();
    camera_.GetNode().Add<MapCameraProxy>(config_).CurrentCameraController().SetBounds(MapBounds);
    RunFrames();
  }

  // In one step, after which the pointer lets go at once.
  static void Flick(Vec2 from, Vec2 to) {
    Pointer::Get().Press(from);
    RunFrames();
    Pointer::Get().Move(to);
    RunFrames();
    Pointer::Get().Release(to);
    RunSeconds(1);
  }
  static void Wheel(int notches) {
    for (int i = 0; i < std::abs(notches); ++i) {
      Pointer::Get().TurnWheel(notches > 0 ? 1 : -1);
      RunFrames();
    }
  }
  Vec2 Position() const { return camera_.GetNode().Position(); }

  MapCameraConfig config_ = LoadConfig<MapCameraConfig>("map_camera");
  Camera& camera_ = Stage::Get().CreateScene("Game").AddChild("Camera").Add<Camera>();
};

TEST_P(MapCameraTest, OnlyAFastDragGlidesOnAndNoneLeavesTheMap) {
  // One pixel is too slow to glide, so the camera moves by exactly 1. The ten pixels below carry
  // it past 50, of which more than 40 are glide.
  Flick({300, 500}, {299, 500});
  EXPECT_EQ(Position(), (Vec2{1, 0}));

  Flick({300, 500}, {290, 500});
  EXPECT_GT(Position().X, 50);
  EXPECT_LT(Position().X, 200);

  Flick({500, 100}, {0, 900});
  EXPECT_NEAR(camera_.VisibleRect().Max.X, MapBounds.Max.X, 0.01);
  EXPECT_NEAR(camera_.VisibleRect().Max.Y, MapBounds.Max.Y, 0.01);
}

TEST_P(MapCameraTest, ZoomKeepsThePointUnderThePointerAndStopsAtItsLimits) {
  Pointer::Get().Move({100, 200});
  const Vec2 held = camera_.ScreenToWorld(Pointer::Get().Position());
  Wheel(30);
  EXPECT_FLOAT_EQ(ViewSizeOf(camera_), config_.Settings().MinZoom);
  EXPECT_LT((camera_.ScreenToWorld(Pointer::Get().Position()) - held).Length(), 0.1);

  Wheel(-30);
  EXPECT_FLOAT_EQ(ViewSizeOf(camera_), config_.Settings().MaxZoom);
  // The union grows as soon as the view sticks out of the map, so equal sizes mean that the view
  // lies inside.
  EXPECT_LT((MapBounds.Union(camera_.VisibleRect()).Size() - MapBounds.Size()).Length(), 0.01);
}

TEST_P(MapCameraTest, ItStandsStillUntilTheLastDrawerHasClosed) {
  // Two open and one closes, so one is still open: the drawers have to be counted, as a mere flag
  // would follow the last event.
  for (const bool open : {true, true, false}) GlobalBus().Publish(MapDrawerStateChangedEvent{nullptr, open});
  Flick({300, 500}, {200, 500});
  EXPECT_EQ(Position(), Vec2{});

  GlobalBus().Publish(MapDrawerStateChangedEvent{nullptr, false});
  Flick({300, 500}, {200, 500});
  EXPECT_GT(Position().X, 0);
}

INSTANTIATE_TEST_SUITE_P(MouseAndTouch, MapCameraTest, testing::Values(PlatformKind::Desktop, PlatformKind::Android),
                         [](const auto& platform) { return EnumName(platform.param); });

TEST(ClampMapCamera, AViewWiderThanTheMapKeepsToItsLeftEdge) {
  // A centre at 270 puts the left edge at 0, so the view is 540 wide. The right edge would ask for
  // at most 100 - 270 = -170, and the left one wins.
  EXPECT_EQ(ClampMapCamera({500, 0}, 5, {{0, -1000}, {100, 1000}}), (Vec2{270, 0}));
}

}  // namespace
}  // namespace lw
