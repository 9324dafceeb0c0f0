#pragma once

#include <string>
#include <vector>

#include "engine/core/callback.h"

namespace lw {

// What `work` takes on the wall's clock, and of this thread's time on a processor. The latter leaves out waiting, other
// programs and the threads that stand in for a graphics card.
double WallMilliseconds(const Action& work);
double ProcessorMilliseconds(const Action& work);

// Both run a shell command to its end, and throw when it fails.
double MillisecondsToFirstLine(const std::string& command);
double PeakResidentMegabytes(const std::string& command);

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
