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

}  // namespace

}  // namespace lw
