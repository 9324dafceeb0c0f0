#include "pacing/pacing_report.h"
#include "support/test_support.h"

namespace lw {
namespace {

TEST(Pacing, TheTablesMeetEveryTarget) {
  const PacingReport report = PacingReport::Measure();
  for (const PacingReport::Target& target : report.Targets()) EXPECT_LE(target.Seconds, target.Limit) << target.What;

  for (const PacingTimeline* timeline : {&report.Sitting, &report.Visits}) {
    double played = 0;
    for (const auto& [area, seconds] : timeline->BottleneckSeconds) played += seconds;
    for (const ManagerArea area : EnumValues<ManagerArea>())
      EXPECT_GT(timeline->BottleneckSeconds.at(area), played / 10) << EnumName(area);
  }
}

// A newcomer who follows the arrows and then buys what lights up does not see the first two shafts' ore pile up while
// the elevator crawls.
TEST(Pacing, TheElevatorKeepsUpWithANewcomersFirstShafts) {
  const PacingReport report = PacingReport::Measure();
  for (const PacingMinute& minute : report.Newcomer.Minutes) {
    if (minute.Minute < 5 || minute.Shafts > 2) continue;
    EXPECT_GE(minute.Pace.Elevator, 0.75 * minute.Pace.Corridors) << "minute " << minute.Minute;
  }
}

}  // namespace

}  // namespace lw
