#include "utility/timers/time_utility.h"

#include <algorithm>

#include "engine/clock/clock.h"
#include "engine/core/numeric.h"

namespace lw::TimeUtility {

int GetUtcTimeHoursSince(DateTime utcStart) {
  return Saturate<int>((Clock::UtcNow() - utcStart).Ticks / TimeSpan::TicksPerHour);
}

std::int64_t SecondsUntilNow(DateTime utcStart) {
  if (utcStart == DateTime{}) return 0;
  return std::max<std::int64_t>(0, (Clock::UtcNow() - utcStart).WholeSeconds());
}

int GetLocalTimeSecondsSince(DateTime start) {
  return Saturate<int>((Clock::LocalNow() - start).WholeSeconds());
}

int GetLocalTimeDaysSince(DateTime start) {
  return Saturate<int>((LocalDateNow() - start.Date()).Ticks / TimeSpan::TicksPerDay);
}

DateTime LocalDateNow() {
  return Clock::LocalNow().Date();
}

bool IsWithinTimeFrame(DateTime start, DateTime end) {
  const DateTime now = Clock::LocalNow();
  return start <= now && now <= end;
}

DateTime SanitizeLocalTime(DateTime time) {
  return std::min(time, Clock::LocalNow());
}

}  // namespace lw::TimeUtility
