#include <gtest/gtest.h>

#include <vector>

#include "standins/backend/events.h"

namespace lw {
namespace {

std::vector<int> IdsAt(const StandInSeasonSchedule& schedule, DateTime now) {
  std::vector<int> ids;
  for (const EventSeasonDto& season : schedule.SeasonsAt(now)) ids.push_back(season.Id);
  return ids;
}

TEST(StandInSeasons, NamesEachSeasonFromItsAnnouncementToItsCollectionAndTheNextOne) {
  const StandInSeasonSchedule schedule;
  struct Case {
    DateTime Now;
    std::vector<int> Ids;
  };
  // Season 1 can be collected until January 31 at 0:00, so it is still named at noon on the 30th
  // and gone at noon on the 31st. On January 1 it is named as the next one, a day before its
  // announcement.
  for (const Case& given :
       {Case{DateTime::FromCivil(2026, 1, 1), {1}}, Case{DateTime::FromCivil(2026, 1, 3, 12), {1, 2}},
        Case{DateTime::FromCivil(2026, 1, 30, 12), {1, 2, 3}}, Case{DateTime::FromCivil(2026, 1, 31, 12), {2, 3}},
        Case{DateTime::FromCivil(2026, 3, 1), {3, 4}}, Case{DateTime::FromCivil(2030, 6, 1), {58, 59}}}) {
    SCOPED_TRACE(given.Now.ToIso());
    EXPECT_EQ(IdsAt(schedule, given.Now), given.Ids);
  }
}

TEST(StandInSeasons, SendsTheSecondsToEachOfTheFourTimes) {
  const StandInSeasonSchedule schedule;
  const EventSeasonDto first = schedule.SeasonsAt(DateTime::FromCivil(2026, 1, 3, 12)).front();
  constexpr int Day = 86'400;
  // Multiplying before halving keeps the half days exact: 86,400 * 3 / 2 = 129,600.
  EXPECT_EQ(first.SecondsRemainingToAnnouncement, -Day * 3 / 2);
  EXPECT_EQ(first.SecondsRemainingToStart, Day * 3 / 2);
  EXPECT_EQ(first.SecondsRemainingToEnd, Day * 51 / 2);
  EXPECT_EQ(first.SecondsRemainingToCollect, Day * 55 / 2);
}

}  // namespace
}  // namespace lw
