/*
 * Drives small framework services and checks what they report: the loading overlay, version,
 * device id, tracking consent, screenshots, image scaling and leak counts. Several tests set the
 * shared Platform::Get() and then ask again, because the build info and tracking services take the
 * platform's state at the call rather than at construction. Timers and screenshots deliver only
 * when a test runs seconds or frames, so expectations on them come after that step.
 */
#include "engine/platform/platform.h"
#include "engine/scene/stage.h"
#include "framework/events/ui_events.h"
#include "framework/lifetime/leak_watch.h"
#include "framework/loading/loading_foreground.h"
#include "framework/platform/application_services.h"
#include "framework/platform/build_info.h"
#include "framework/platform/request_tracking.h"
#include "framework/platform/screenshots.h"
#include "support/test_support.h"
#include "utility/preferences/player_prefs.h"

namespace lw {
namespace {

// Records the overlay's events and the connection's outcome in one string, so a test checks their
// order as well as their number. The subjects and the owner are declared before the overlay and
// therefore outlive it.
class LoadingOverlay : public testing::Test {
 protected:
  LoadingOverlay() {
    GlobalBus().OnEvent<ToggleLoadingScreenEvent>().Subscribe(
        owner, [this](const ToggleLoadingScreenEvent& event) { story += event.Active ? "shown " : "hidden "; });
    overlay.ShowOn(videoStarted);
    overlay.CloseOn(videoEnded);
  }

  void Connect(const Observable<Unit>& connection) {
    GlobalBus().Publish(PendingConnectionStartedEvent{connection, [this](Unit) { story += "success"; },
                                                      [this](const Failure& failure) { story += failure.Message(); }});
  }

  std::string story;
  Subject<> videoStarted;
  Subject<> videoEnded;
  CompositeDisposable owner;
  LoadingForegroundController overlay{[]() -> LoadingForegroundView& {
    return Instantiate<LoadingForegroundView>("loading/foreground", Stage::Get().Persistent());
  }};
};

TEST_F(LoadingOverlay, ClosesHoweverTheConnectionEnds) {
  // The 9 second timer succeeds and the 10.5 second one is cut off, so the overlay's time limit
  // lies between them, and 11 seconds are enough to see either end. An empty connection completes
  // without a value: the overlay hides, but neither callback adds a word.
  const std::pair<Observable<Unit>, std::string> cases[] = {
      {Timer(9), "shown hidden success"},
      {Observable<Unit>::Empty(), "shown hidden "},
      {Observable<Unit>::Throw(Error("refused")), "shown hidden refused"},
      {Timer(10.5), "shown hidden The operation has timed out."},
  };
  for (const auto& [connection, expected] : cases) {
    story.clear();
    Connect(connection);
    RunSeconds(11);
    EXPECT_EQ(story, expected);
  }
}

TEST_F(LoadingOverlay, TheEndOfAVideoClosesItUnlessAConnectionIsPending) {
  // A video that ends before anything was shown must not even create the view.
  videoEnded.OnNext();
  EXPECT_FALSE(overlay.IsInitialized().Value());
  videoStarted.OnNext();
  videoEnded.OnNext();
  // This connection never ends, so the overlay shown for it has to survive the next videoEnded;
  // the story stops at the second "shown ".
  Connect(Observable<Unit>::Never());
  videoEnded.OnNext();
  EXPECT_EQ(story, "shown hidden shown ");
}

TEST(BuildInfo, TheVersionOverrideOnlyHoldsInDevelopmentBuilds) {
  BuildInfoProvider build({"id", "1.0", 1, "PRODUCTION"});
  EXPECT_TRUE(build.IsProductionBackend());
  build.SetCheatVersion("9.9");
  EXPECT_EQ(build.Version(), "1.0");
  // The override set above was kept, not dropped: it takes effect here without being set again.
  Platform::Get().Build = BuildKind::Development;
  EXPECT_EQ(build.Version(), "9.9");
  build.SetCheatVersion("");
  EXPECT_EQ(build.Version(), "1.0");
}

TEST(DeviceId, IsMadeOnceUnderThePlatformsKey) {
  Platform::Get().Kind = PlatformKind::Android;
  RuntimePlatformService platform;
  DeviceIdProvider device(PlayerPrefsManager::Instance(), platform);
  const std::string id = device.DeviceId();
  EXPECT_EQ(id.size(), 36u);
  EXPECT_EQ(device.DeviceId(), id);
  EXPECT_EQ(PlayerPrefsManager::Instance().AndroidDeviceId.Get(), id);
  EXPECT_NE(device.LegacyCloudSaveId(), id);
}

TEST(Tracking, TheDesktopGoesThroughEveryOutcomeAndAndroidIsAuthorized) {
  CompositeDisposable owner;
  RuntimePlatformService platform;
  RequestTrackingService tracking(platform, nullptr, owner);
  std::string answers;
  const auto ask = [&] {
    tracking.RequestTracking().Then(
        owner, [&](AppTrackingAuthorizationStatus status) { answers += std::to_string(static_cast<int>(status)); },
        [&] { answers += '!'; });
  };
  // Seven outcomes come in turn: 0, 1, 2, 3, 4, a failure written as "!", and -1. The eighth
  // request starts over with 0, and the 3 at the end is Android's answer.
  for (int i = 0; i < 8; ++i) ask();
  Platform::Get().Kind = PlatformKind::Android;
  ask();
  EXPECT_EQ(answers, "01234!-103");
}

// Each pixel holds its own column and row, times 100.
Bitmap Ruler(int width, int height) {
  Bitmap ruler(width, height);
  // A channel holds at most 255, so columns and rows may go up to 2; a third would give 300 and
  // wrap to 44.
  for (int i = 0; i < width * height; ++i)
    ruler.Pixels[i] = {std::uint8_t(i % width * 100), std::uint8_t(i / width * 100)};
  return ruler;
}

TEST(Screenshots, AreCutFromTheScreenAtTheEndOfTheFrame) {
  CompositeDisposable owner;
  std::vector<Pixel> pixels;
  const auto keep = [&](const Bitmap& shot) { pixels.insert(pixels.end(), shot.Pixels.begin(), shot.Pixels.end()); };
  ScreenShotService tall([] { return Ruler(1, 3); }, owner);
  ScreenShotService wide([] { return Ruler(3, 1); }, owner);
  tall.CaptureMiddleSquare().Then(owner, keep);
  wide.CaptureMiddleSquare().Then(owner, keep);
  // The rectangle reaches past both sides of a screen one pixel wide and is cut to it. Its y of 0
  // picks the row stored last, hence {0, 200}.
  tall.CaptureScreenShot({{-4, 0}, {9, 1}}).Then(owner, keep);
  EXPECT_TRUE(pixels.empty());
  RunFrames();
  EXPECT_EQ(pixels, (std::vector<Pixel>{{0, 100}, {100, 0}, {0, 200}}));
}

TEST(Screenshots, ScaleByBlendingOrByNearestPixel) {
  Bitmap blended = Ruler(2, 1);
  // Scaling works in place, so the copy has to be taken before the first call.
  Bitmap nearest = blended;
  TextureScale::Bilinear(blended, 4, 1);
  TextureScale::Point(nearest, 4, 1);
  // Four pixels from two step through the source by a quarter: 0, 0.25, 0.5 and 0.75 between the
  // values 0 and 100. Nearest pixel steps by a half and rounds down, which repeats each source
  // pixel twice.
  EXPECT_EQ(blended.Pixels, (std::vector<Pixel>{{0}, {25}, {50}, {75}}));
  EXPECT_EQ(nearest.Pixels, (std::vector<Pixel>{{0}, {0}, {100}, {100}}));
}

TEST(LeakWatch, CountsLongLivedLevelsWhileItIsOn) {
  DebugDisposerMemoryLeakHelper watch(PlayerPrefsManager::Instance());
  Disposer savegame(DisposerType::Savegame, &watch);
  Disposer panel(DisposerType::SubContext, &watch);
  for (const bool isOn : {false, true}) {
    watch.SetAdvancedLogsActive(isOn);
    // The pass with the watch off must add nothing, and in the second pass only the savegame level
    // counts, twice. Counting the panel too would give 3.
    for (Disposer* level : {&savegame, &savegame, &panel}) level->OnDisposal([] {});
  }
  EXPECT_TRUE(watch.Report().ends_with(": 2\n")) << watch.Report();
}

TEST(BuildInfo, TheSaveGameIdLineNamesTheBuildTheSavegameAndTheAccountLeavingOutWhatIsNotThere) {
  const BuildInfoProvider build(CurrentVersion{.Version = "1.4.0", .BuildNumber = 52});
  EXPECT_EQ(ComposeSaveGameIDString(build, "0b6e-41", std::string("1D000003")), "1.4.0 52ar 0b6e-41 1D000003");
  EXPECT_EQ(ComposeSaveGameIDString(build, "", std::nullopt), "1.4.0 52ar");
  Platform::Get().Build = BuildKind::Development;
  EXPECT_EQ(SystemToken::Token(), "ad");
  // The token follows the build number without a space and changes with the build kind, even for
  // the same provider.
  EXPECT_EQ(ComposeSaveGameIDString(build, "", std::nullopt), "1.4.0 52ad");
}

}  // namespace
}  // namespace lw
