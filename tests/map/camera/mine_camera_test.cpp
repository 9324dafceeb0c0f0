/*
 * Runs the game and checks how the mine's camera moves: by drag, wheel and arrows, after a new
 * shaft, and when the mine first opens. Positions are depths, so they grow as the view goes down;
 * LowestPosition is therefore the surface and HighestPosition the deepest view. Tests that need
 * another save or window height set it before their first script, and the switch between the
 * mine's and the map's camera is checked at the end.
 */
#include "map/camera/mine_camera.h"

#include <filesystem>

#include "engine/scene/stage.h"
#include "engine/ui/pointer.h"
#include "framework/events/ui_events.h"
#include "map/camera/camera_switch.h"
#include "map/model/map_events.h"
#include "mine/production/tier/tier_events.h"
#include "support/game_test.h"
#include "support/recorder.h"

namespace lw {
namespace {

class MineCameraTest : public GameTest {
 protected:
  MineCameraTest() { UseSavegame("map_first_mine.json"); }

  float Depth() { return Resolve<CameraMovementView>().CurrentPosition(); }
  CameraMovementModel& Model() { return Resolve<CameraMovementModel>(); }
};

TEST_F(MineCameraTest, ADragKeepsTheGrabbedPointUnderThePointerAndGlidesOnWithinTheRange) {
  Play("ready");
  const float surface = Depth();
  Play("drag 300 700 300 400\nwait 1");
  EXPECT_NEAR(Depth(), surface + 300, 0.1);

  Pointer::Get().Press({300, 700});
  RunFrames();
  Pointer::Get().Move({300, 680});
  RunFrames();
  Pointer::Get().Release({300, 680});
  RunSeconds(3);
  // The 320 are both drags together. The glide is the sum 20/s + 20/s² + ... = 20/(s - 1) for a
  // StopSpeed s, so an s of 1.25 would give 80. It converges only for an s above 1.
  EXPECT_NEAR(Depth(), surface + 320 + 20 / (Resolve<MineCameraMovementConfig>().StopSpeed - 1), 1);

  // Pulls 700 back towards the surface, where the range ends and the camera stops.
  Play("drag 300 150 300 850\nwait 1");
  EXPECT_NEAR(Depth(), surface, 0.1);
  Play("wheel -100\nwait 3");
  EXPECT_EQ(Depth(), Model().HighestPosition);
}

TEST_F(MineCameraTest, TheWheelScrollsItsDistanceButNothingMovesTheMineUnderAPanelOrTheMap) {
  Play("ready");
  const float expected = Depth() + 2 * Resolve<MineCameraMovementConfig>().WheelDistance;
  Play("wheel -2\nwait 3");
  EXPECT_NEAR(Depth(), expected, 1);

  // Each blocker gets a drag and a wheel turn, and is then closed by back. The depth is compared
  // at the end, so a movement that was merely put off would show as well.
  GlobalBus().Publish(AlertEvent{"Hello", "there"});
  Play("wait 0.5\ndrag 30 800 30 500\nwheel -2\nback\nwait 1");
  GlobalBus().Publish(OpenMapCommand{});
  Play("wait 0.5\ndrag 300 800 300 500\nwheel -2\nback\nwait 1");
  EXPECT_NEAR(Depth(), expected, 1);
}

TEST_F(MineCameraTest, EachArrowScrollsTheWayItPointsAndThenGoes) {
  Play("ready\nwait 0.5\nno ScrollToTop\nno Shaft5/LevelButton\ntap ScrollToBottom");
  // Read right after the tap, while the arrow's scroll is still under way: other scrolling is off
  // until it arrives. The last check finds it on again.
  EXPECT_FALSE(Model().CanScroll());
  Play(
      "wait 1\nsee Shaft5/LevelButton\nno ScrollToBottom\ntap ScrollToTop\nwait 1\nsee Shaft1/LevelButton\nno "
      "ScrollToTop");
  EXPECT_TRUE(Model().CanScroll());
}

TEST_F(MineCameraTest, ItFollowsANewShaftUnlessThePlayerTouchesTheMineMeanwhile) {
  UseSavegame("map_first_continent.json");
  Play("ready");
  const float surface = Depth();
  GlobalBus().Publish(CorridorUnlockEvent{.Tier = 2, .Mine = 5});
  // The tap comes 0.2 s after the unlock and calls the journey off for good, since two seconds
  // later the camera is still at the surface.
  Play("wait 0.2\ntap 20 300\nwait 2");
  EXPECT_NEAR(Depth(), surface, 0.1);

  // The earlier touch must not hold back this journey, which nothing interrupts.
  GlobalBus().Publish(CorridorUnlockEvent{.Tier = 3, .Mine = 5});
  Play("wait 2\nsee Shaft3/LevelButton\nsee BuildShaft");
  EXPECT_GT(Depth(), surface + 100);
  // The shaker has its own node, which has to be back at zero or the view would stay shifted.
  EXPECT_EQ(Resolve<CameraMovementView>().Shaker().GetNode().Position(), Vec2{});
}

TEST_F(MineCameraTest, ATallScreenShowsMoreDepthAndNoMoreSky) {
  options_.EngineSetup.Height = 1170;
  Play("ready");
  // The sky ends 400 above the ground line; the 64 above it lie under the counters and the band below them.
  EXPECT_NEAR(Resolve<CameraMovementView>().Camera().VisibleRect().Max.Y, 464, 0.1);
}

// A newcomer sees the next shaft to buy as the mine opens: a new game's sign stands below the surface, the first
// shafts' lower than the bottom bar, so the mine opens on the newest of them; a longer mine opens at the surface.
TEST_F(MineCameraTest, TheMineOpensWithTheNextShaftsSignAboveTheBottomBarWhileItHasFewShafts) {
  const struct {
    const char* Save;
    bool AtTheSurface;
  } games[] = {{nullptr, true}, {"automated.json", false}, {"map_first_mine.json", true}};
  for (const auto& game : games) {
    SCOPED_TRACE(game.Save ? game.Save : "a new game");
    // Clears what the previous game saved, and also the fixture's own savegame, without which the
    // null entry would not be a new game.
    for (const auto& file : std::filesystem::directory_iterator(dataFolder_.Path())) std::filesystem::remove_all(file);
    if (game.Save) UseSavegame(game.Save);
    Play("ready\nwait 1");
    EXPECT_EQ(Depth() == Model().LowestPosition, game.AtTheSurface);
    // Brings rects from different places into window coordinates, where Y grows downwards. The
    // path has to exist, as the result of Find is used unchecked.
    const auto onWindow = [](const char* path) {
      return Stage::Get().GetScreen().ToWindow().Apply(Stage::Get().Find(path)->ScreenRect());
    };
    const Rect sign = onWindow("MineRoot/NextShaft/Sign/BuildShaft");
    // A new game opens at the surface too, but its sign is already in view there, so it belongs to
    // the other branch.
    if (game.AtTheSurface && game.Save) {
      // Five shafts are past a newcomer's first: their sign waits below.
      EXPECT_GT(sign.Min.Y, onWindow("MineRoot/Hud/Bar").Min.Y);
    } else {
      EXPECT_GT(sign.Min.Y, onWindow("MineRoot/Hud/Band").Max.Y);
      EXPECT_LT(sign.Max.Y, onWindow("MineRoot/Hud/Bar").Min.Y);
    }
    Restart();
  }
}

TEST_F(MineCameraTest, OnlyARealOrForcedSwitchIsAnnounced) {
  Play("ready");
  Recorder switches(GlobalBus().OnEvent<CameraSwitchedEvent>().Select(
      [](const CameraSwitchedEvent& event) { return event.CameraType; }));
  auto& cameras = Resolve<CameraSwitchService>();
  // The main camera is already active, so this unforced call is silent and the forced one below is
  // announced. The map camera is announced on its first call and not on its second, which makes
  // two events from four calls.
  cameras.ActivateMainCamera(false);
  cameras.ActivateMainCamera(true);
  cameras.ActivateMapCamera();
  cameras.ActivateMapCamera();
  EXPECT_EQ(switches.Values, (std::vector{VTLCameraType::MainCamera, VTLCameraType::MapCamera}));
  EXPECT_FALSE(GameLevel().Resolve<Node>(GameRoots::Mine).IsActiveSelf());
}

}  // namespace
}  // namespace lw
