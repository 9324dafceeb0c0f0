#pragma once

#include <benchmark/benchmark.h>

#include <string>
#include <vector>

namespace lw {

// Prints each figure beside its budget and its floor. A benchmark gives its figures as counters, and the floor of one
// as the counter "Floor".
class BudgetReporter final : public benchmark::BenchmarkReporter {
 public:
  bool ReportContext(const Context& context) override;
  void ReportRuns(const std::vector<Run>& runs) override;

  int FiguresOverBudget() const { return overBudget_; }

 private:
  int overBudget_ = 0;
};

}  // namespace lw
