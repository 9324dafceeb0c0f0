#include "utility/timers/time_utility.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <vector>

#include "engine/clock/clock.h"

namespace lw {
namespace {

TEST(TimeUtility, LocalSpansFollowTheZoneAndTheCalendar) {
  const DateTime utcNow = DateTime::FromCivil(2026, 1, 5, 23, 30);
  Clock::UseVirtual(utcNow).SetUtcOffset(TimeSpan::FromHours(1));

  EXPECT_EQ(TimeUtility::GetLocalTimeDaysSince(utcNow), 1);
  EXPECT_EQ(TimeUtility::GetLocalTimeDaysSince(DateTime::FromCivil(2026, 1, 7)), -1);
  EXPECT_EQ(TimeUtility::GetLocalTimeSecondsSince(utcNow), 3600);
  EXPECT_GT(TimeUtility::GetLocalTimeSecondsSince(DateTime{}), 2'000'000'000);
  EXPECT_EQ(TimeUtility::GetUtcTimeHoursSince(utcNow.AddSeconds(-7199)), 1);
  EXPECT_TRUE(TimeUtility::IsWithinTimeFrame(utcNow, utcNow.AddHours(1)));
  EXPECT_FALSE(TimeUtility::IsWithinTimeFrame(utcNow, utcNow.AddSeconds(3599)));
  EXPECT_EQ(TimeUtility::SanitizeLocalTime(utcNow.AddDays(1)), utcNow.AddHours(1));
}

// A trip of the clock, and what stored moments pay over it. Before the trip each was paid or taken at its start,
// 2026-01-05 10:00 local, and after each move a four-hour cool-down and a once-a-day reward are taken again wherever
// the clock stands, as soon as they are offered.
struct Trip {
  const char* Name;
  std::vector<double> HoursMoved;
  std::int64_t SecondsPaid;
  int CoolDownsTaken;
  int DaysTaken;
};

TEST(TimeUtility, AClockTripPaysEachMomentOnceAndLocksNothingForLong) {
  constexpr double TenYears = 3652 * 24;
  constexpr std::int64_t TenYearsOfSeconds = 3652LL * 86400;
  const TimeSpan coolDown = TimeSpan::FromHours(4);
  const std::vector<Trip> trips{
      {"four hours back and forth", {-4, 4, -4, 4}, 0, 0, 0},
      {"2026 to 2036 and back, twice", {TenYears, -TenYears, TenYears, -TenYears}, TenYearsOfSeconds, 2, 1},
      {"a day back and forth", {-24, 24}, 0, 1, 0},
      {"ten years ahead, then back", {TenYears, -TenYears}, TenYearsOfSeconds, 1, 1},
      {"a day ahead", {24}, 86400, 1, 1},
  };
  for (const Trip& trip : trips) {
    SCOPED_TRACE(trip.Name);
    VirtualClock& clock = Clock::UseVirtual(DateTime::FromCivil(2026, 1, 5, 10));
    DateTime paidUntil = Clock::UtcNow();
    DateTime coolDownStart = Clock::UtcNow();
    DateTime dayTaken = Clock::LocalNow();
    DateTime latestDayTaken = dayTaken;
    std::int64_t paid = 0;
    int coolDowns = 0;
    int days = 0;
    for (const double hours : trip.HoursMoved) {
      clock.Advance(TimeSpan::FromHours(hours));
      paid += TimeUtility::PayUntilNow(paidUntil);
      TimeUtility::PullBackFromFuture(coolDownStart, coolDown);
      // A start kept ahead waits for less than two periods.
      EXPECT_LE(coolDownStart + coolDown - Clock::UtcNow(), coolDown + coolDown);
      if (Clock::UtcNow() - coolDownStart >= coolDown) {
        coolDownStart = Clock::UtcNow();
        ++coolDowns;
      }
      if (TimeUtility::IsNewLocalDay(dayTaken, latestDayTaken)) {
        dayTaken = Clock::LocalNow();
        latestDayTaken = std::max(latestDayTaken, dayTaken);
        ++days;
      }
    }
    EXPECT_EQ(paid, trip.SecondsPaid);
    EXPECT_EQ(coolDowns, trip.CoolDownsTaken);
    EXPECT_EQ(days, trip.DaysTaken);
  }
}

// A day taken at UTC+14 is two local days ahead of UTC-11 at the same moment: flying there and home pays no day twice,
// and the next day at home after the one taken pays.
TEST(TimeUtility, AFlightAcrossZonesTakesEachLocalDayOnce) {
  VirtualClock& clock = Clock::UseVirtual(DateTime::FromCivil(2026, 1, 5, 10));
  DateTime dayTaken = Clock::LocalNow();
  int days = 0;
  const auto takeIfNew = [&] {
    if (!TimeUtility::IsNewLocalDay(dayTaken, dayTaken)) return;
    dayTaken = Clock::LocalNow();
    ++days;
  };
  for (const int zone : {14, -11, 0, 14, -12, 0}) {
    clock.SetUtcOffset(TimeSpan::FromHours(zone));
    takeIfNew();
  }
  EXPECT_EQ(days, 1);
  clock.Advance(TimeSpan::FromHours(14));
  takeIfNew();
  EXPECT_EQ(days, 1);
  clock.Advance(TimeSpan::FromDays(1));
  takeIfNew();
  EXPECT_EQ(days, 2);
}

// Seconds played while the clock is behind the moment paid until are paid, and move it on, so that the clock's way
// back to that moment pays them no second time.
TEST(TimeUtility, SecondsPlayedBehindTheMomentPaidUntilArePaidOnce) {
  VirtualClock& clock = Clock::UseVirtual(DateTime::FromCivil(2026, 1, 5, 10));
  DateTime paidUntil = Clock::UtcNow();
  clock.Advance(TimeSpan::FromHours(-1));
  EXPECT_EQ(TimeUtility::PayUntilNow(paidUntil, 30), 30);
  clock.Advance(TimeSpan::FromHours(1));
  EXPECT_EQ(TimeUtility::PayUntilNow(paidUntil), 0);
  clock.Advance(TimeSpan::FromSeconds(40));
  EXPECT_EQ(TimeUtility::PayUntilNow(paidUntil, 1), 10);

  DateTime never;
  EXPECT_EQ(TimeUtility::PayUntilNow(never), 0);
  EXPECT_EQ(never, Clock::UtcNow());
}

}  // namespace
}  // namespace lw
