#pragma once

#include <cstdint>

#include "engine/core/disposable.h"

namespace lw {

// The steps of a frame, in order. Drawing, when there is any, follows the last.
enum class FramePhase {
  Begin,
  Input,
  Start,        // components that were created since the last frame
  FixedUpdate,  // once per FixedDelta of game time: zero or more times a frame
  Timers,
  Update,
  Routines,
  Tweens,
  Animation,
  LateUpdate,
  EndOfFrame,
  Layout,
};

// The heartbeat of the process. Each engine system hooks itself in when it is first used; the application, playtest
// or a test calls Step.
class FrameLoop {
 public:
  static constexpr double FixedDelta = 0.02;

  // Runs `action` in every frame until `owner` ends. What escapes it is logged, and the frame goes on.
  static Disposable Add(IDisposer& owner, FramePhase phase, Action action);

  // Runs one frame of the given real length, then frees what was disposed or destroyed in it.
  static void Step(double seconds);

  // Game time follows the time scale, unscaled time does not. Neither passes while the game is paused.
  static double Delta();
  static double Time();
  static double UnscaledDelta();
  static double UnscaledTime();
  static std::int64_t FrameCount();

  static void SetTimeScale(double scale);
};

}  // namespace lw
