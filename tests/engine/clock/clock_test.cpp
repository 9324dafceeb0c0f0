/*
 * Checks how DateTime reads, writes and computes in ticks of 100 ns, and how local time follows
 * from a virtual clock. The DateTime tests compare plain values, while the last test puts a
 * virtual clock behind Clock's static functions and moves it step by step, so its order matters.
 */
#include "engine/clock/clock.h"

#include <utility>

#include "support/test_support.h"

namespace lw {
namespace {

TEST(DateTime, ReadsAndWritesIsoTimes) {
  EXPECT_EQ(DateTime::ParseIso("1970-01-01"), DateTime::UnixEpoch());
  // The offset is taken off to reach UTC: 23:30 at -01:00 is 00:30 the next day, which is 1 March
  // because 2024 has a 29 February.
  EXPECT_EQ(DateTime::ParseIso("2024-02-29T23:30:00.1234567-01:00")->ToIso(7), "2024-03-01T00:30:00.1234567Z");
  for (const char* same :
       {"2026-01-05T10:02:03Z", "2026-01-05 10:02:03", "2026-1-5T10:2:3", "2026-01-05T11:02:03+01:00"}) {
    EXPECT_EQ(DateTime::ParseIso(same), DateTime::FromCivil(2026, 1, 5, 10, 2, 3)) << same;
  }
  const DateTime early{DateTime::FromCivil(7, 3, 4, 5, 6, 8).Ticks + 120};
  // The 120 ticks are 12 microseconds, so three digits show .000 and seven show .0000120; asking
  // for nine still gives seven, as a tick is the smallest unit.
  const std::pair<int, const char*> renderings[] = {{0, "0007-03-04T05:06:08Z"},
                                                    {3, "0007-03-04T05:06:08.000Z"},
                                                    {7, "0007-03-04T05:06:08.0000120Z"},
                                                    {9, "0007-03-04T05:06:08.0000120Z"}};
  for (const auto& [digits, text] : renderings) EXPECT_EQ(early.ToIso(digits), text) << digits;
  EXPECT_EQ(DateTime::Max().ToIso(), "9999-12-31T23:59:59Z");
  for (const char* bad : {"", "2025-02-29", "0000-01-01", "20260-01-05", "2026-01-05T25:00:00Z", "2026-01-05T10:60:00",
                          "2026-01-05T10:00", "2026-01-05T", "2026-01-05T10:00:00x", "2026-01-05T10:00:00+0100"}) {
    EXPECT_FALSE(DateTime::ParseIso(bad)) << bad;
  }
}

TEST(DateTime, ArithmeticSaturatesAndKeepsEveryTick) {
  EXPECT_EQ(DateTime::UnixEpoch().AddSeconds(1e300), DateTime::Max());
  EXPECT_EQ(DateTime::UnixEpoch().AddDays(-1e9), DateTime{});
  // 20000 days are 1.728e16 ticks, above 2^53, so a sum passed through a double would lose the odd
  // tick.
  EXPECT_EQ((DateTime{DateTime::UnixEpochTicks + 1}.AddDays(20000) - DateTime::UnixEpoch()).Ticks % 10, 1);
}

TEST(DateTime, KnowsItsWeekdayAndWhatIsLeftOfItsDay) {
  const std::pair<DateTime, int> weekdays[] = {{DateTime{}, 1},
                                               {DateTime::FromCivil(2026, 1, 4, 23, 59, 59), 0},
                                               {DateTime::FromCivil(2026, 1, 5), 1},
                                               {DateTime::FromCivil(2026, 1, 10, 12), 6},
                                               {DateTime::FromCivil(2024, 2, 29), 4}};
  for (const auto& [date, weekday] : weekdays) EXPECT_EQ(date.DayOfWeek(), weekday) << date.ToIso();
  EXPECT_EQ(DateTime::FromCivil(2026, 1, 5).UntilMidnight(), TimeSpan::FromDays(1));
  // WholeSeconds drops the fraction towards zero: 0.5 gives 0 and -1.9 gives -1, where rounding
  // down would give -2.
  EXPECT_EQ(DateTime::FromCivil(2026, 1, 5, 23, 59, 59).AddSeconds(0.5).UntilMidnight().WholeSeconds(), 0);
  EXPECT_EQ(TimeSpan::FromSeconds(-1.9).WholeSeconds(), -1);
}

TEST(VirtualClock, FollowsTheFramesAndItsZone) {
  VirtualClock& clock = Clock::UseVirtual(DateTime::FromCivil(2026, 1, 5, 10));
  RunSeconds(90);
  clock.Advance(TimeSpan::FromHours(-1));
  clock.SetUtcOffset(TimeSpan::FromHours(9));
  // 10:00:00 plus 90 s less an hour is 9:01:30; the offset moves only local time, to 18:01:30.
  EXPECT_EQ(Clock::UtcNow(), DateTime::FromCivil(2026, 1, 5, 9, 1, 30));
  EXPECT_EQ(Clock::LocalNow().Hour(), 18);
  EXPECT_EQ(Clock::ToUtc(Clock::LocalNow()), Clock::UtcNow());
  // Local midnight, not UTC's: 18:01:30 leaves 5 h 58 min 30 s.
  EXPECT_EQ(Clock::SecondsToLocalMidnight(), 5 * 3600 + 58 * 60 + 30);
}

}  // namespace
}  // namespace lw
