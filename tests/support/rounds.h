#pragma once

#include <cstdlib>

namespace lw {

// How often a stress test repeats itself. LODEWORKS_ROUNDS makes a long run of it (docs/robustness.md).
inline int RoundsOr(int shortRun) {
  const char* rounds = std::getenv("LODEWORKS_ROUNDS");
  return rounds ? std::atoi(rounds) : shortRun;
}

}  // namespace lw
