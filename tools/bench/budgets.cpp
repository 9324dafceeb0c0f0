/*
 * Judges benchmark results against a fixed table of limits and prints one row for each figure that
 * has a budget. Benchmarks and budgets meet only through counter names: a run's counters pick the
 * rows that apply to it, and the floor measured in the same run sets the limit. Rows that exceed
 * their limit add to overBudget_.
 */
#include "bench/budgets.h"

#include <fmt/core.h>

#include <cstdio>
#include <string_view>

namespace lw {
namespace {

// A figure may be at most Allowance plus FloorFactor times its floor.
struct Budget {
  // Must equal the name under which a benchmark stores the figure; a budget whose name matches no
  // counter prints no row.
  std::string_view Counter;
  std::string_view Title;
  std::string_view Unit;
  double Allowance = 0;
  double FloorFactor = 0;
  // Describes the floor in the last column; left empty, as for DrawCalls, no floor counter is read
  // and the limit is Allowance alone.
  std::string_view Floor;
  std::string_view FloorCounter = "Floor";
};

constexpr Budget Budgets[] = {
    {"FrameMean", "logic, layout, batching: mean", "ms", 0, 1, "the reference work"},
    {"FrameP99", "logic, layout, batching: 99th percentile", "ms", 0, 4, "the reference work"},
    {"DrawnFrame", "a whole drawn frame", "ms", 0, 1.5, "SDL drawing the same vertices"},
    {"DrawCalls", "most draw calls", "", 40},
    {"Start", "process start to a playable mine", "ms", 0, 1.5, "opening an empty SDL window"},
    {"ManyPreferences", "a start beside 100,000 more preferences", "ms", 0, 15, "a start beside 10,000",
     "PreferencesFloor"},
    {"BulkySavegame", "a start's peak over its own beside a bulky savegame", "MB", 0, 4, "the bulk's bytes"},
    {"BulkyAnswer", "an answer's peak over a short one's", "MB", 0, 4, "the bulk's bytes"},
    {"Switch", "a mine switch, processor time", "ms", 0, 200, "the reference work"},
    {"MapOpen", "opening the map, processor time", "ms", 0, 200, "the reference work"},
    {"Save", "one save", "ms", 5, 1, "writing and flushing as many bytes"},
    {"Return", "return after a year away", "ms", 0, 1.1, "return after ten minutes away"},
    {"Memory", "resident memory under playtest", "MB", 45, 1, "an empty window's screenshots of textured frames"},
    {"Heap", "the heap in use at the end", "MB", 45, 1, "the same empty window's", "HeapFloor"},
    {"DeepFrame", "a frame with 30 shafts", "ms", 0, 6, "a frame with 5"},
};

constexpr std::string_view Columns = "{:<54}{:>11}{:>11}  {:<6}{:>11}{:>17}  {}\n";

// Three significant digits below 100, whole numbers from there on, since .3g would turn 1234 into
// 1.23e+03.
std::string Amount(double value, std::string_view unit) {
  return value < 100 ? fmt::format("{:.3g} {:<2}", value, unit) : fmt::format("{:.0f} {:<2}", value, unit);
}

// Answers whether the budget holds.
bool PrintRow(const Budget& budget, const benchmark::BenchmarkReporter::Run& run) {
  const double figure = run.counters.at(std::string(budget.Counter));
  // at throws when the counter is absent, so a benchmark that sets a figure must set its floor as
  // well, as Memory sets HeapFloor beside Heap.
  const double floor = budget.Floor.empty() ? 0 : run.counters.at(std::string(budget.FloorCounter)).value;
  // For Save with a floor of 3 ms this is 5 + 1 * 3 = 8 ms, and a figure of exactly 8 still holds.
  const double limit = budget.Allowance + budget.FloorFactor * floor;
  const bool holds = figure <= limit;
  const std::string title = fmt::format("{}{}{}", budget.Title, run.report_label.empty() ? "" : ", ", run.report_label);
  // A budget that is a multiple of its floor also says how many times the floor the figure is.
  const bool isRatio = budget.Allowance == 0 && budget.FloorFactor > 0 && floor > 0;
  const std::string ratio = isRatio ? fmt::format("{:.2f}x of {:.3g}x", figure / floor, budget.FloorFactor) : "";
  fmt::print(Columns, title, Amount(figure, budget.Unit), Amount(limit, budget.Unit), holds ? "ok" : "OVER",
             budget.Floor.empty() ? "" : Amount(floor, budget.Unit), ratio, budget.Floor);
  return holds;
}

}  // namespace

bool BudgetReporter::ReportContext(const Context& context) {
  const benchmark::CPUInfo& machine = context.cpu_info;
  fmt::print("{} processors, load {:.1f}\n", machine.num_cpus, machine.load_avg.empty() ? 0 : machine.load_avg.front());
  fmt::print(Columns, "", "measured", "budget", "", "floor", "ratio", "");
  return true;
}

void BudgetReporter::ReportRuns(const std::vector<Run>& runs) {
  for (const Run& run : runs) {
    // Skips aggregates such as the mean or median over repetitions, which would judge the same
    // measurements again.
    if (run.run_type != Run::RT_Iteration) continue;
    for (const Budget& budget : Budgets) {
      // One run may fill several rows, as a frame's mean, percentile and draw calls do, and each
      // row over its limit counts separately.
      if (run.counters.contains(std::string(budget.Counter)) && !PrintRow(budget, run)) ++overBudget_;
    }
  }
  // Shows the rows as soon as they are reported, even when the output is a pipe.
  std::fflush(stdout);
}

}  // namespace lw
