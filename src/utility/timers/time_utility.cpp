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

std::int64_t PayUntilNow(DateTime& paidUntilUtc, std::int64_t playedSeconds) {
  const DateTime now = Clock::UtcNow();
  if (paidUntilUtc == DateTime{}) {
    paidUntilUtc = now;
    return 0;
  }
  const std::int64_t seconds =
      now < paidUntilUtc ? std::max<std::int64_t>(0, playedSeconds) : SecondsUntilNow(paidUntilUtc);
  // The fraction of a second is left for the next time.
  paidUntilUtc = paidUntilUtc.AddSeconds(static_cast<double>(seconds));
  return seconds;
}

void MarkPaidUntilNow(DateTime& paidUntilUtc, std::int64_t playedSeconds) {
  const DateTime now = Clock::UtcNow();
  paidUntilUtc =
      now < paidUntilUtc ? paidUntilUtc.AddSeconds(static_cast<double>(std::max<std::int64_t>(0, playedSeconds))) : now;
}

bool PullBackFromFuture(DateTime& startUtc, TimeSpan period) {
  return PullBackFromFuture(startUtc, period, Clock::UtcNow());
}

bool PullBackFromFuture(DateTime& start, TimeSpan period, DateTime now) {
  if (start - now <= std::max(period, TimeSpan{})) return false;
  start = now;
  return true;
}

bool PullBackFutureDay(DateTime& takenLocal) {
  // The zones of the world lie up to 26 hours apart, so one moment falls on local days up to two apart: a day taken
  // far east is still ahead when the device flies west, and must not become today there, or it would pay again at home.
  constexpr int MostDaysBetweenZones = 2;
  const DateTime now = Clock::LocalNow();
  if (takenLocal.Date() <= now.Date().AddDays(MostDaysBetweenZones)) return false;
  takenLocal = now;
  return true;
}

bool IsNewLocalDay(DateTime& takenLocal, DateTime latestTakenLocal) {
  PullBackFutureDay(takenLocal);
  const DateTime today = LocalDateNow();
  return takenLocal.Date() < today && latestTakenLocal.Date() != today;
}

}  // namespace lw::TimeUtility
