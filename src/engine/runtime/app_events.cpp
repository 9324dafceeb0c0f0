/*
 * Holds the application's state and tells subscribers of its changes, storing each new state first
 * so that they already read it.
 */
#include "engine/runtime/app_events.h"

#include "engine/core/engine_log.h"
#include "engine/core/process_wide.h"

namespace lw {

AppEvents& AppEvents::Get() {
  return ProcessWide<AppEvents>();
}

void AppEvents::QuitWithFailure(std::string reason) {
  failureReason_ = std::move(reason);
  RequestQuit();
}

Disposable AppEvents::MarkBusy() {
  ++busyMarks_;
  // Marks are counted, so with two handles out, disposing one leaves IsBusy true.
  return Disposable([this] { --busyMarks_; });
}

void AppEvents::RaisePause(bool paused) {
  if (std::exchange(paused_, paused) != paused) Guarded([&] { pause_.OnNext(paused); });
}

void AppEvents::RaiseQuit() {
  quitRequested_ = true;
  // A flag of its own, since RequestQuit has usually set quitRequested_ already.
  if (!std::exchange(hasQuit_, true)) Guarded([&] { quit_.OnNext(); });
}

void AppEvents::RaiseLowMemory() {
  Guarded([&] { lowMemory_.OnNext(); });
}

void AppEvents::RaiseBackKey() {
  Guarded([&] { backKey_.OnNext(); });
}

}  // namespace lw
