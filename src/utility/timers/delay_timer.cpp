/*
 * Runs an action once after a span of game time, each start adding its own expiry to one shared
 * collection.
 */
#include "utility/timers/delay_timer.h"

#include <cmath>

#include "engine/core/frame_loop.h"
#include "engine/reactive/timers.h"
#include "utility/logging/logger.h"

namespace lw {

void DelayTimer::Start(TimeSpan span) {
  if (span.Ticks < 0) return QORLogger::Error("Ticks smaller than 0");
  const bool isChained = expiryFrame_ == FrameLoop::FrameCount();
  // If one fell due at 10.0 but ran at 10.016, a 2 second start made there is due at 12.0.
  const double due = (isChained ? expiredAt_ : FrameLoop::Time()) + span.TotalSeconds();
  After(running_, due - FrameLoop::Time(), [this, due] {
    expiredAt_ = due;
    expiryFrame_ = FrameLoop::FrameCount();
    onExpired_();
  });
}

void DelayTimer::Start(double seconds) {
  Start(TimeSpan::FromMilliseconds(std::round(seconds * 1000)));
}

}  // namespace lw
