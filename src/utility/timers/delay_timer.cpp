#include "utility/timers/delay_timer.h"

#include <cmath>

#include "engine/reactive/timers.h"
#include "utility/logging/logger.h"

namespace lw {

void DelayTimer::Start(TimeSpan span) {
  if (span.Ticks < 0) return QORLogger::Error("Ticks smaller than 0");
  After(running_, span.TotalSeconds(), [this] { onExpired_(); });
}

void DelayTimer::Start(double seconds) {
  Start(TimeSpan::FromMilliseconds(std::round(seconds * 1000)));
}

}  // namespace lw
