#include <algorithm>
#include <cstdio>
#include <exception>

#include "pacing/pacing_report.h"

// Prints the timeline that the built tables give, and fails when a target is missed.
int main() try {
  const auto report = lw::PacingReport::Measure();
  std::fputs(report.ToText().c_str(), stdout);
  return std::ranges::all_of(report.Targets(), &lw::PacingReport::Target::IsMet) ? 0 : 1;
} catch (const std::exception& error) {
  std::fprintf(stderr, "pacing: %s\n", error.what());
  return 2;
}
