#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <string>

#include "engine/clock/clock.h"
#include "engine/platform/data_folder.h"
#include "engine/platform/platform.h"

namespace lw {

class Window;
struct Bitmap;

struct EngineOptions {
  // Empty stands for DataFolder::DefaultPath().
  std::string DataDir;
  BuildKind Build = BuildKind::Release;
  PlatformKind Platform = PlatformKind::Desktop;
  // Needs no display, makes no sound and draws only for screenshots.
  bool Headless = false;
  int Width = 540;
  int Height = 960;
  // Starts a virtual clock at this time, in place of the system's.
  std::optional<DateTime> Now;
  std::optional<std::uint64_t> Seed;
  // Runs once the engine is up, for whoever wants to watch the game from its very start.
  Action BeforeGame;
  // The game's server (--backend); empty leaves the choice to the environment and the settings.
  std::string Backend;
};

// Sets the process up for one run of the game, and resets all process-wide state when it is destroyed. There is one at
// a time.
class Engine {
 public:
  static constexpr double FrameSeconds = 1.0 / 60;

  // Throws, with a line fit for the user, when the data folder or the display cannot be had.
  explicit Engine(const EngineOptions& options);
  ~Engine();

  // Runs frames in real time, and sleeps between them, until the game, the window or a signal asks to quit. Then quits.
  // Throws the reason when the game has quit with a failure.
  void Run();

  // For those who drive the game themselves: one frame without drawing, an absence, and the ordinary end.
  void Step(double seconds = FrameSeconds);
  void SetPaused(bool paused);
  void Quit();
  // Pauses as of that moment and resumes, as Run does when it finds that the machine has been asleep.
  void ReportAbsenceSince(DateTime lastSeen);

  const EngineOptions& Options() const { return options_; }
  // Null unless the options gave a start time.
  VirtualClock* GetVirtualClock() const { return virtualClock_; }
  // A headless engine opens its hidden window at first use.
  Window& GetWindow();
  // Both draw the frame as it stands.
  Bitmap CaptureFrame();
  void SaveScreenshot(const std::string& file);

 private:
  // A member, so that it also acts when the constructor throws.
  struct ProcessGuard {
    ~ProcessGuard();
  };

  EngineOptions options_;
  DataFolder dataFolder_;
  ProcessGuard processGuard_;
  std::unique_ptr<Window> window_;
  VirtualClock* virtualClock_ = nullptr;
};

}  // namespace lw
