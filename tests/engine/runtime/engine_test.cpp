/*
 * Runs whole engines on temporary data folders and checks what comes out of them: saved
 * preferences, pause events, captured pixels, counts of drawn frames and the response to window
 * input. The tests reach the engine's parts through static Get() calls, so an Engine has to exist
 * before they subscribe or build scenes. Subscriptions belong to a CompositeDisposable declared
 * after the engine, which therefore lets go of them before the engine is destroyed. All the Engine
 * tests but the last run headless; that one opens a window on an X server of its own and drives it
 * with xdotool. The pacer is tested alone, with times passed in, so no real clock takes part.
 */
#include "engine/runtime/engine.h"

#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <csignal>

#include "engine/assets/picture.h"
#include "engine/core/frame_loop.h"
#include "engine/platform/preferences_store.h"
#include "engine/runtime/app_events.h"
#include "engine/runtime/frame_pacer.h"
#include "engine/runtime/input.h"
#include "engine/scene/space.h"
#include "engine/scene/stage.h"
#include "engine/ui/button.h"
#include "engine/ui/image.h"
#include "support/test_support.h"

namespace lw {
namespace {

// A display of the test's own.
class VirtualDisplay {
 public:
  // The server picks a free display number and writes it to the pipe, followed by a newline, once
  // it accepts connections. Reading that line therefore also waits for the server: "99\n" gives
  // the display ":99".
  VirtualDisplay() {
    int ends[2];
    EXPECT_EQ(pipe(ends), 0);
    const std::string writeEnd = std::to_string(ends[1]);
    const char* arguments[] = {"Xvfb", "-displayfd",   writeEnd.c_str(), "-screen",
                               "0",    "1280x1200x24", "-noreset",       nullptr};
    // pipe() leaves both ends open across exec, so the number in writeEnd means the same pipe
    // within the server.
    EXPECT_EQ(posix_spawnp(&server_, "Xvfb", nullptr, nullptr, const_cast<char**>(arguments), environ), 0);
    // With this copy still open, a server that died early would never bring the pipe to its end,
    // and the read below would wait forever.
    close(ends[1]);
    std::string display = ":";
    for (char digit = 0; read(ends[0], &digit, 1) == 1 && digit != '\n';) display += digit;
    close(ends[0]);
    // The variables outlast this object and are read when a window is opened, so the display has
    // to be made before the engine.
    setenv("DISPLAY", display.c_str(), 1);
    // Graphics drivers keep memory to the end, which the leak check would hold against us.
    setenv("SDL_RENDER_DRIVER", "software", 1);
    setenv("SDL_FRAMEBUFFER_ACCELERATION", "0", 1);
    setenv("SDL_VIDEODRIVER", "x11", 1);
    setenv("ALSOFT_DRIVERS", "null", 1);
  }

  ~VirtualDisplay() {
    // A process id of 0 would make kill() signal the test's own process group, hence the check.
    // Waiting afterwards reaps the server, so that no zombie stays behind.
    if (server_ > 0 && kill(server_, SIGTERM) == 0) waitpid(server_, nullptr, 0);
  }

 private:
  pid_t server_ = 0;
};

TEST(Engine, SavesPreferencesOnQuitAndLeavesNothingElseToTheNextRun) {
  const TemporaryFolder folder;
  const EngineOptions options{.DataDir = folder.Path(), .Headless = true};
  {
    Engine engine(options);
    CompositeDisposable owner;
    PreferencesStore& preferences = PreferencesStore::Get();
    // A missing preference counts from 0, so the 1 read back below shows that the handler ran just
    // once through Run() and Quit(), and that saving came after it.
    AppEvents::Get().OnQuit().Subscribe(owner, [&] { preferences.SetInt("quits", preferences.GetInt("quits") + 1); });
    FrameLoop::Add(owner, FramePhase::Update, [] { AppEvents::Get().RequestQuit(); });
    Stage::Get().CreateScene("Old");
    engine.Run();
    engine.Quit();
  }
  // The first engine is gone by now, so the count can only come from the folder, while the quit
  // request and the scene must not carry over.
  const Engine engine(options);
  EXPECT_EQ(PreferencesStore::Get().GetInt("quits"), 1);
  EXPECT_FALSE(AppEvents::Get().IsQuitRequested());
  EXPECT_EQ(Stage::Get().FindScene("Old"), nullptr);
}

TEST(Engine, ReportsASuspendAsAPauseAtTheTimeWhenItBegan) {
  const TemporaryFolder folder;
  const DateTime start = DateTime::FromCivil(2026, 1, 5);
  Engine engine({.DataDir = folder.Path(), .Headless = true, .Now = start});
  CompositeDisposable owner;
  std::vector<std::pair<bool, int>> hours;
  AppEvents::Get().OnPause().Subscribe(owner, [&](bool paused) { hours.emplace_back(paused, Clock::UtcNow().Hour()); });
  engine.GetVirtualClock()->Advance(TimeSpan::FromHours(8));
  // The clock already stands at hour 8 here. The pause must nevertheless be reported while it
  // reads the start, midnight, and the return while it reads 8.
  engine.ReportAbsenceSince(start);
  EXPECT_EQ(hours, (std::vector{std::pair{true, 0}, {false, 8}}));
}

TEST(Engine, StillShowsItsPicturesOnceAnotherTextureHasBeenMade) {
  const TemporaryFolder folder;
  Engine engine({.DataDir = folder.Path(), .Headless = true});
  Node& canvas = Stage::Get().CreateScene("Pictures").AddChild("Canvas");
  canvas.Add<Canvas>();
  const auto colourWith = [&](const char* sprite) {
    canvas.Add<Image>(Sprite::Named(sprite));
    engine.Step();
    return engine.CaptureFrame().At(270, 480);
  };
  // The colour is not needed; the call matters because it gets one picture drawn before the next
  // sprite needs another.
  colourWith("ui/panel");
  EXPECT_NE(colourWith("ui/loading"), (Pixel{255, 255, 255, 255}));
}

TEST(Engine, RunsTheFramesOfBusyWorkWithoutAPauseAndDrawsThemAtTheFrameRate) {
  struct DrawCount final : IOverlay {
    bool HandleInput(const InputEvent&) override { return false; }
    void Draw(DrawList&, Vec2) override { ++Frames; }
    int Frames = 0;
  } drawn;
  constexpr int FrameRate = 10, BusyFrames = 40, LaterFrames = 3;
  const TemporaryFolder folder;
  Engine engine({.DataDir = folder.Path(), .Headless = true});
  engine.GetWindow();
  CompositeDisposable owner;
  ShowOverlay(owner, drawn);
  AppEvents::Get().SetTargetFrameRate(FrameRate);
  const Disposable busy = AppEvents::Get().MarkBusy();

  const auto start = std::chrono::steady_clock::now();
  std::chrono::duration<double> busyTime{};
  int frames = 0, drawnWhileBusy = 0;
  FrameLoop::Add(owner, FramePhase::Update, [&] {
    if (++frames == BusyFrames) {
      busy.Dispose();
      busyTime = std::chrono::steady_clock::now() - start;
      // Updates run before the frame is drawn, so this count does not yet include the frame in
      // which the busy work ends.
      drawnWhileBusy = drawn.Frames;
    }
    if (frames == BusyFrames + LaterFrames) AppEvents::Get().RequestQuit();
  });
  engine.Run();
  // In paced frames, the busy ones would have taken four seconds.
  EXPECT_LT(busyTime.count(), 2);
  EXPECT_GE(drawnWhileBusy, 1);
  // At ten drawings a second, a busy time of 0.35 seconds allows at most 1 + 3.5, that is four
  // drawings.
  EXPECT_LE(drawnWhileBusy, 1 + busyTime.count() * FrameRate);
  // Frame 40 is drawn after its count was taken, and frames 41 to 43 follow, which makes four. The
  // frame that asks to quit is thus still drawn.
  EXPECT_EQ(drawn.Frames - drawnWhileBusy, 1 + LaterFrames);
}

TEST(FramePacer, KeepsToItsGridAndTellsAStallFromAnAbsence) {
  FramePacer pacer(100);
  // At 50 frames a second the grid has steps of 0.02 from 100 on, so the next frame is due at
  // 100.02. Beginning late, at 100.021, does not shift the grid: the one after is still due at
  // 100.04.
  EXPECT_NEAR(pacer.SecondsUntilNext(100.004, 50), 0.016, 1e-9);
  EXPECT_NEAR(pacer.Begin(100.021).Seconds, 0.021, 1e-9);
  EXPECT_NEAR(pacer.SecondsUntilNext(100.025, 50), 0.015, 1e-9);

  // Nearly two seconds have passed since the last frame, but the step handed on is capped. The
  // missed grid points are not made up one by one.
  EXPECT_EQ(pacer.Begin(102).Seconds, FramePacer::LongestFrame);
  EXPECT_EQ(pacer.SecondsUntilNext(102, 50), 0);
  EXPECT_FALSE(pacer.Begin(102.02).FollowsAbsence);
  EXPECT_NEAR(pacer.SecondsUntilNext(102.01, 50), 0.01, 1e-9);
  EXPECT_TRUE(pacer.Begin(3700).FollowsAbsence);
}

TEST(Engine, TakesRealMouseAndKeyEventsInAResizedWindow) {
  // Declared before the engine and so destroyed after it: the window closes while its server still
  // runs.
  const VirtualDisplay display;
  const TemporaryFolder folder;
  Engine engine({.DataDir = folder.Path()});
  CompositeDisposable owner;
  const auto act = [](const std::string& actions) {
    EXPECT_EQ(std::system(("xdotool search --name Lodeworks " + actions).c_str()), 0);
  };

  Node& node = Stage::Get().CreateScene("Ui").AddChild().Add<Canvas>().GetNode().AddChild();
  node.SetSize({40, 40});
  node.SetPosition({200, 400});
  std::string seen;
  node.Add<Button>().OnClick().Subscribe(owner, [&] {
    seen += "click ";
    // Escape is sent only from within the click handler, so "back" can follow only a click that
    // arrived.
    act("windowfocus --sync key Escape");
  });
  AppEvents::Get().OnBackKey().Subscribe(owner, [&] {
    seen += "back";
    AppEvents::Get().RequestQuit();
  });
  FrameLoop::Add(owner, FramePhase::Update, [&, resized = false, clicked = false]() mutable {
    // The window shows itself with its first frame.
    if (FrameLoop::UnscaledTime() > 1 && !std::exchange(resized, true)) act("windowsize 800 480");
    // At half the scale, behind a bar of 265 pixels.
    if (Stage::Get().GetScreen().PixelsPerUnit() == 0.5f && !std::exchange(clicked, true)) {
      // The play area is 270 pixels wide, which leaves (800 - 270) / 2 = 265 on each side. Pixel
      // (500, 40) is then (235 / 0.5, 960 - 40 / 0.5) = (470, 880), the button's centre: (270,
      // 480) plus its position (200, 400).
      act("mousemove --window %1 500 40 click 1");
    }
    // Ends the run when an event never arrives; the comparison below then fails instead of the
    // test hanging.
    if (FrameLoop::UnscaledTime() > 30) AppEvents::Get().RequestQuit();
  });
  engine.Run();
  EXPECT_EQ(seen, "click back");
}

}  // namespace
}  // namespace lw
