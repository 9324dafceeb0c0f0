#pragma once

#include <cstdint>
#include <limits>

namespace lw {

// Truncates towards zero and clamps to the integer's range. NaN gives 0.
template <class Integer>
constexpr Integer Saturate(double value) {
  using Limits = std::numeric_limits<Integer>;
  if (value != value) return 0;
  if (value <= static_cast<double>(Limits::min())) return Limits::min();
  if (value >= static_cast<double>(Limits::max())) return Limits::max();
  return static_cast<Integer>(value);
}

constexpr std::int64_t SaturatingAdd(std::int64_t a, std::int64_t b) {
  using Limits = std::numeric_limits<std::int64_t>;
  std::int64_t sum = 0;
  return __builtin_add_overflow(a, b, &sum) ? (b > 0 ? Limits::max() : Limits::min()) : sum;
}

constexpr std::int64_t SaturatingSubtract(std::int64_t a, std::int64_t b) {
  using Limits = std::numeric_limits<std::int64_t>;
  std::int64_t difference = 0;
  return __builtin_sub_overflow(a, b, &difference) ? (b < 0 ? Limits::max() : Limits::min()) : difference;
}

// Rounding is half to even; the integer forms saturate.
double Round(double value);
int RoundToInt(double value);
int FloorToInt(double value);
int CeilToInt(double value);

template <class T>
constexpr T Clamp01(T value) {
  return value > 0 ? (value < 1 ? value : T{1}) : T{0};
}

// From `from` at 0 to `to` at 1, and beyond them outside that range.
template <class T, class Fraction>
constexpr T Lerp(const T& from, const T& to, Fraction fraction) {
  return static_cast<T>(from + (to - from) * fraction);
}

}  // namespace lw
