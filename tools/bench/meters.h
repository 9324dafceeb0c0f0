#pragma once

#include <string>
#include <vector>

#include "engine/core/callback.h"

namespace lw {

// What `work` takes on the wall's clock, and of this thread's time on a processor. The latter leaves out waiting, other
// programs and the threads that stand in for a graphics card.
double WallMilliseconds(const Action& work);
double ProcessorMilliseconds(const Action& work);

// The peak of a process's resident memory, and the heap in use that it printed last, as a line `heap MB`.
struct ResidentPeak {
  double Megabytes = 0;
  double HeapMegabytes = 0;
};

// Both run a shell command to its end, and throw when it fails. What the first prints after its first line is lost.
double MillisecondsToFirstLine(const std::string& command);
ResidentPeak PeakResidentMegabytes(const std::string& command);

// Repeated measurements of one thing.
class Samples {
 public:
  void Add(double value) { values_.push_back(value); }

  double Mean() const;
  double Median() const { return Percentile(50); }
  // The least sample that this many percent of them do not exceed.
  double Percentile(int percent) const;

 private:
  std::vector<double> values_;
};

}  // namespace lw
