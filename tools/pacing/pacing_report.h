#pragma once

#include <string>
#include <vector>

#include "pacing/pacing_player.h"

namespace lw {

// The three ways of playing, on the built content, held against what the game is tuned for.
struct PacingReport {
  struct Target {
    bool IsMet() const { return Seconds <= Limit; }

    std::string What;
    double Seconds = 0;  // infinite for what never happened
    double Limit = 0;
  };

  static PacingReport Measure();

  std::vector<Target> Targets() const;
  std::string ToText() const;

  PacingTimeline Sitting;
  PacingTimeline Visits;
  PacingTimeline Newcomer;
};

}  // namespace lw
