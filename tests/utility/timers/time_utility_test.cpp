#include "utility/timers/time_utility.h"

#include <gtest/gtest.h>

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

}  // namespace
}  // namespace lw
