#pragma once

namespace lw {

// For amounts, which grow too large for exact comparison: equal within one part in 1e15.
class DoubleComparer {
 public:
  static bool AlmostEqual(double x, double y);
  static bool WillChangeAfterAdding(double x, double y) { return !AlmostEqual(x + y, x); }
  static bool WillChangeAfterSubtracting(double x, double y) { return !AlmostEqual(x - y, x); }
};

// For factors: equal within 0.0001.
class Mathd {
 public:
  static bool Approximately(double a, double b);
};

}  // namespace lw
