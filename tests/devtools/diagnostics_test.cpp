/*
 * Drives the profiling and request-counting helpers through their public calls and compares the
 * text they report. Stopwatches, counters and timestamps sit behind static services, keyed by name
 * or by index, so an entry outlives the call that made it and a later call reads it back. Unknown
 * names and indexes come back as ERROR text, not as exceptions.
 */
#include "devtools/diagnostics/analysers.h"
#include "devtools/diagnostics/profiling.h"
#include "devtools/diagnostics/request_counting.h"
#include "engine/clock/clock.h"
#include "support/test_support.h"

namespace lw {
namespace {

TEST(Profiling, StopwatchesCountersAndTimestampsReport) {
  StopwatchService::Start("load");
  EXPECT_TRUE(StopwatchService::GetOutput("load", false).ends_with(" ms; RUNNING"));
  const std::int64_t time = StopwatchService::StopLast();
  EXPECT_EQ(StopwatchService::GetOutput("load", true), "Stopwatch\tload\t" + std::to_string(time) + "\tms\tSTOPPED");
  StopwatchService::Clear("load");
  EXPECT_EQ(StopwatchService::GetOutput("load", false), "ERROR: load not found.");

  // A counter needs no setup: the first tick down starts from zero and gives -1, and adding 4
  // makes 3.
  CounterService::TickDown("carts");
  CounterService::Add("carts", 4);
  EXPECT_EQ(CounterService::GetOutput("carts"), "Counter carts: 3");

  // Virtual time makes the gap exact, so the second entry can report 250ms.
  VirtualClock& clock = Clock::UseVirtual(DateTime::FromCivil(2026, 1, 5));
  TimestampService::LogNow("first");
  clock.Advance(TimeSpan::FromMilliseconds(250));
  TimestampService::LogNow("second");
  EXPECT_TRUE(TimestampService::GetOutput(0, false).starts_with("TimeStamp 0: first at "));
  EXPECT_TRUE(TimestampService::GetOutput(1, false).starts_with("dt = 250ms\nTimeStamp 1: second"));
  EXPECT_EQ(TimestampService::GetOutput(2, true), "ERROR: timestamp 2 not found.");
}

TEST(Profiling, SizesAreCutToTwoDecimals) {
  EXPECT_EQ(ResourceUsageAnalyser::PrettyPrintBytes(1023), "1023B");
  EXPECT_EQ(ResourceUsageAnalyser::PrettyPrintBytes(2048), "2.04KB");
  EXPECT_EQ(ResourceUsageAnalyser::PrettyPrintBytes(1'048'576), "1MB");
}

TEST(RequestCounting, AnEmptyMinuteCountsAsZeroAndStoppingForgets) {
  RequestCountingService& counting = RequestCountingService::Get();
  counting.SetActive(true);
  // 61 seconds close one minute without requests. The current minute then averages (3 + 5) / 2 = 4
  // per call, and the overall average takes in the empty minute: (0 + 4) / 2 = 2.
  RunSeconds(61);
  counting.AddPlayerUpdateRequest("x", 3);
  counting.AddPlayerUpdateRequest("y", 5);
  EXPECT_EQ(counting.Report("Player Updates"),
            "Player Updates this minute in total: 8\nPlayer Updates this minute per call (avg): 4\nx: 3\ny: 5\n"
            "Player Updates in total: 8\nPlayer Updates per call (avg): 2\nx: 3\ny: 5\n");
  counting.SetActive(false);
  EXPECT_EQ(counting.Report("Player Updates").find("x: 3"), std::string::npos);
}

}  // namespace
}  // namespace lw
