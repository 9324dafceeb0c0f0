#include "engine/runtime/engine.h"

#include <malloc.h>

#include <chrono>
#include <thread>

#include "engine/animation/animation_elements.h"
#include "engine/assets/picture.h"
#include "engine/audio/audio.h"
#include "engine/core/engine_log.h"
#include "engine/core/errors.h"
#include "engine/core/frame_loop.h"
#include "engine/core/process_wide.h"
#include "engine/core/random.h"
#include "engine/platform/preferences_store.h"
#include "engine/runtime/app_events.h"
#include "engine/runtime/frame_pacer.h"
#include "engine/runtime/quit_signals.h"
#include "engine/runtime/window.h"
#include "engine/scene/stage.h"
#include "engine/text/font_library.h"
#include "engine/ui/pointer.h"

namespace lw {
namespace {

// The sound device, the fonts, the English texts, the mines' tables of two kinds, the loading screen's backdrop and the
// preferences reaching the disk are all opened, read or written at once, and a frame's pictures are read on three.
constexpr std::size_t BackgroundThreadsAtStart = 8;

// Pictures and sounds pass through large short-lived buffers. By default each would get fresh pages from the system,
// and touching those costs more than filling them; so only a block of a megabyte or more does, as a large picture's
// whole rendition or a backdrop's pixels: freed within the heap, its room went to small blocks, so that the next
// one took fresh pages all the same and the heap kept both resident (the map's frame, over the tour, 1.5 to 2 MB).
// Those that the picture readers and the graphics driver's threads
// free would stay resident in heap arenas of their own, which trimming leaves alone and the drawing thread cannot
// reuse (some 3 MB over a long game), so a headless game's threads share one. Beside a window, the driver's thread
// starts the driver and compiles its ways of drawing while the game builds, and the background threads read, all as
// busily as the game's thread allocates: sharing one arena, or two, each thread waited for the others' lock, and the
// start took a fifth longer. There the heap has an arena for each thread at work while the game builds, which the
// window's game pays for with some 3 MB.
constexpr int ArenasBesideAWindow = 8;

void ReuseLargeBuffers(bool headless) {
  mallopt(M_MMAP_THRESHOLD, 1 << 20);
  mallopt(M_TRIM_THRESHOLD, 32 << 20);
  mallopt(M_ARENA_MAX, headless ? 1 : ArenasBesideAWindow);
}

}  // namespace

Engine::Engine(const EngineOptions& options)
    : options_(options), dataFolder_(options.DataDir.empty() ? DataFolder::DefaultPath() : options.DataDir) {
  ReuseLargeBuffers(options.Headless);
  Platform::Get() = {options.Platform, options.Build, dataFolder_.Path(), !options.Headless};
  if (options.Seed) Random::Seed(*options.Seed);
  if (options.Now) virtualClock_ = &Clock::UseVirtual(*options.Now);
  PreferencesStore::Get().Open(dataFolder_.Path() + "/preferences.json");
  Stage::Get().SetWindowSize(options.Width, options.Height);
  if (!options.Headless) {
    // The sound device opens, and the installed fonts are looked up, while the window's renderer is made, each on a
    // thread beside the game's once the window's video is up (see Window), which makes the threads.
    window_ = std::make_unique<Window>(options, BackgroundThreadsAtStart);
    Audio::OpenDevice();
    FontLibrary::Get();
  }
  RegisterAnimationElements();
  if (options.BeforeGame) options.BeforeGame();
}

Engine::~Engine() {
  // Components may still need any process-wide system while they end.
  Stage::Get().DestroyAll();
  ReleasePending();
}

Engine::ProcessGuard::~ProcessGuard() {
  ResetProcessWide();
}

void Engine::Run() {
  constexpr double PollWhileMinimised = 0.25;
  const AppEvents& events = AppEvents::Get();
  // Without a font every text fails, in every frame, and the window stays black: better one line that says why.
  if (window_) {
    if (const std::string missing = FontLibrary::Get().MissingFonts(); !missing.empty()) throw Error(missing);
  }
  FramePacer pacer(FramePacer::Uptime());
  DateTime lastSeen = Clock::UtcNow();

  while (!events.IsQuitRequested() && !QuitSignalArrived()) {
    const FramePacer::Frame frame = pacer.Begin(FramePacer::Uptime());
    if (frame.FollowsAbsence && !events.IsPaused()) ReportAbsenceSince(lastSeen);
    lastSeen = Clock::UtcNow();

    if (window_) {
      window_->HandleEvents();
      SetPaused(window_->IsMinimised());
    }
    double rest = PollWhileMinimised;
    if (!events.IsPaused()) {
      Step(frame.Seconds);
      // A busy frame that was not drawn is followed at once.
      const bool isShown = !window_ || window_->ShowFrame();
      rest = isShown ? pacer.SecondsUntilNext(FramePacer::Uptime(), events.TargetFrameRate()) : 0;
    }
    std::this_thread::sleep_for(std::chrono::duration<double>(rest));
  }
  Quit();
  if (!events.FailureReason().empty()) throw Error(events.FailureReason());
}

// A suspend is noticed only once it is over. The game has to hear of the pause at the time when it began, or it would
// find that the player was away for no time at all.
void Engine::ReportAbsenceSince(DateTime lastSeen) {
  Clock::Backdate(lastSeen, [this] { SetPaused(true); });
  SetPaused(false);
}

void Engine::Step(double seconds) {
  FrameLoop::Step(seconds);
}

void Engine::SetPaused(bool paused) {
  if (paused == AppEvents::Get().IsPaused()) return;
  if (paused) Guarded([] { Pointer::Get().Cancel(); });
  Audio::SetPaused(paused);
  AppEvents::Get().RaisePause(paused);
  PreferencesStore::Get().Save();
  // A paused game may be stopped without another word.
  if (paused) PreferencesStore::Get().WaitForDisk();
}

void Engine::Quit() {
  // Quitting saves with the present time, so the game first has to account for the time that it was paused.
  SetPaused(false);
  AppEvents::Get().RaiseQuit();
  PreferencesStore::Get().Save();
  PreferencesStore::Get().WaitForDisk();
}

Window& Engine::GetWindow() {
  if (!window_) window_ = std::make_unique<Window>(options_);
  return *window_;
}

Bitmap Engine::CaptureFrame() {
  return GetWindow().CaptureFrame();
}

void Engine::SaveScreenshot(const std::string& file) {
  GetWindow().SaveFrame(file);
}

}  // namespace lw
