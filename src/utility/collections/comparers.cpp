/*
 * Tolerant equality for doubles, one relative to the operands and one with a fixed margin.
 */
#include "utility/collections/comparers.h"

#include <algorithm>
#include <cmath>

namespace lw {

bool DoubleComparer::AlmostEqual(double x, double y) {
  constexpr double MaximumPrecision = 1e-15;
  // The 1.0 keeps the tolerance from shrinking to nothing near zero.
  return std::abs(x - y) <= std::max({std::abs(x), std::abs(y), 1.0}) * MaximumPrecision;
}

bool Mathd::Approximately(double a, double b) {
  return std::abs(a - b) < 0.0001;
}

}  // namespace lw
