#pragma once

#include <cstdint>
#include <string>

namespace lw {

// A small generator whose sequence depends on nothing but its seed.
class RandomSource {
 public:
  explicit RandomSource(std::uint64_t seed) : state_(seed) {}

  std::uint64_t Next();
  // Uniform in [0, 1).
  double Value();
  // Uniform in [min, max); min when that is empty.
  int Range(int min, int max);
  float Range(float min, float max);
  double Range(double min, double max);

 private:
  std::uint64_t state_;
};

// The game's source of chance, and beside it that of what only looks. Both are seeded by the system unless Seed is
// called.
class Random {
 public:
  // Seeds the game's chance and, apart from it, that of the looks.
  static void Seed(std::uint64_t seed);

  static double Value() { return Source().Value(); }
  template <class T>
  static T Range(T min, T max) {
    return Source().Range(min, max);
  }
  // A version 4 GUID in lower case, with hyphens.
  static std::string NewGuid();

  static RandomSource& Source();
  // What only looks (particles, a shake, drifting clouds, an idle pose) draws from here, never from the game's own
  // chance: which views exist, and when they are made, then moves no chest, roll or offer.
  static RandomSource& Looks();
};

}  // namespace lw
