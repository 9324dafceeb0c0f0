/*
 * Rounds in the current floating-point mode, by default half to even, before saturating: 2.5 gives
 * 2, 1e10 the largest int.
 */
#include "engine/core/numeric.h"

#include <cmath>

namespace lw {

double Round(double value) {
  return std::nearbyint(value);
}

int RoundToInt(double value) {
  return Saturate<int>(Round(value));
}

int FloorToInt(double value) {
  return Saturate<int>(std::floor(value));
}

int CeilToInt(double value) {
  return Saturate<int>(std::ceil(value));
}

}  // namespace lw
