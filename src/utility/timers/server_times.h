#pragma once

#include <cmath>
#include <optional>

#include "engine/clock/date_time.h"

namespace lw {

// The moment that lies `seconds` after `now`, as the backend's remaining seconds are read: nothing when the number is
// not finite, or the moment would leave the years 1 to 9999. A record with such a time is dropped, not clamped.
inline std::optional<DateTime> TimeAfter(DateTime now, double seconds) {
  if (!std::isfinite(seconds)) return std::nullopt;
  const long double ticks =
      static_cast<long double>(now.Ticks) + static_cast<long double>(seconds) * TimeSpan::TicksPerSecond;
  if (ticks < 0 || ticks > static_cast<long double>(DateTime::MaxTicks)) return std::nullopt;
  return DateTime{static_cast<std::int64_t>(std::llroundl(ticks))};
}

}  // namespace lw
