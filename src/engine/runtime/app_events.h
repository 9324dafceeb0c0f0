#pragma once

#include <string>

#include "engine/core/disposable.h"
#include "engine/reactive/subject.h"

namespace lw {

// What happens to the application as a whole, and what the game may ask of it.
class AppEvents {
 public:
  static AppEvents& Get();

  // True when the window is minimised or the machine goes to sleep, false on return. No frames run in between.
  Observable<bool> OnPause() const { return pause_; }
  // Comes once, after the last frame and before anything is torn down.
  Observable<Unit> OnQuit() const { return quit_; }
  Observable<Unit> OnLowMemory() const { return lowMemory_; }
  // Escape, on a desktop.
  Observable<Unit> OnBackKey() const { return backKey_; }

  // Ends the game after this frame.
  void RequestQuit() { quitRequested_ = true; }
  bool IsQuitRequested() const { return quitRequested_; }
  bool IsPaused() const { return paused_; }

  // The same for a game that cannot go on: the program ends with that line and a status other than 0.
  void QuitWithFailure(std::string reason);
  const std::string& FailureReason() const { return failureReason_; }

  // Frames a second. A rate that is not positive stands for the default.
  int TargetFrameRate() const { return targetFrameRate_; }
  void SetTargetFrameRate(int rate) { targetFrameRate_ = rate > 0 ? rate : DefaultFrameRate; }

  // For work that is spread over frames and waits for nothing but them, such as a scene that is built behind the
  // loading screen. Until the handle is disposed, frames follow one another without a pause, and are drawn no more
  // often than the target frame rate.
  Disposable MarkBusy();
  bool IsBusy() const { return busyMarks_ > 0; }

  // Whether a window that shows frames has yet to draw its first, which comes once its renderer is made. A build that
  // ends before then waits for it, so that the first screen always follows the loading screen's frame, as it does on
  // every switch, and the atlas packs it the same way.
  bool AwaitsFirstFrame() const { return awaitsFirstFrame_; }
  void SetAwaitsFirstFrame(bool awaits) { awaitsFirstFrame_ = awaits; }
  // Whether the game has built all that the window's first frame shows, which the window may then work out while its
  // renderer is still being made.
  bool IsFirstFrameBuilt() const { return firstFrameBuilt_; }
  void SetFirstFrameBuilt(bool built) { firstFrameBuilt_ = built; }

  // For the engine, and for tests that run without one. What escapes a subscriber is logged.
  void RaisePause(bool paused);
  void RaiseQuit();
  void RaiseLowMemory();
  void RaiseBackKey();

 private:
  static constexpr int DefaultFrameRate = 60;

  Subject<bool> pause_;
  Subject<Unit> quit_;
  Subject<Unit> lowMemory_;
  Subject<Unit> backKey_;
  std::string failureReason_;
  bool paused_ = false;
  bool quitRequested_ = false;
  bool hasQuit_ = false;
  int targetFrameRate_ = DefaultFrameRate;
  int busyMarks_ = 0;
  bool awaitsFirstFrame_ = false;
  bool firstFrameBuilt_ = false;
};

}  // namespace lw
