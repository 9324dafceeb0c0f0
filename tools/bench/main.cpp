/*
 * Runs the registered benchmarks and turns the outcome into an exit status: a run in which none
 * matched fails with 1, as a figure over budget does.
 */
#include <cstdio>

#include "bench/benchmarks.h"
#include "bench/budgets.h"

int main(int argc, char** argv) {
  benchmark::Initialize(&argc, argv);
  if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 2;
  try {
    lw::RegisterBenchmarks();
    lw::BudgetReporter reporter;
    const bool hasRun = benchmark::RunSpecifiedBenchmarks(&reporter) > 0;
    return hasRun && reporter.FiguresOverBudget() == 0 ? 0 : 1;
  } catch (const std::exception& error) {
    std::fprintf(stderr, "bench: %s\n", error.what());
    return 1;
  }
}
