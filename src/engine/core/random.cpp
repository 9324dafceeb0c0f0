/*
 * Draws pseudo-random numbers from a 64-bit state that Next moves on. The game's source and the
 * one for looks live in one process-wide object, seeded by the system on first use; Seed then
 * replaces both.
 */
#include "engine/core/random.h"

#include <fmt/core.h>

#include <random>

#include "engine/core/process_wide.h"

namespace lw {
namespace {

std::uint64_t SystemSeed() {
  std::random_device device;
  return std::uint64_t{device()} << 32 | device();
}

struct SharedRandom {
  RandomSource Source{SystemSeed()};
  RandomSource Looks{SystemSeed()};
};

// Another stream from the same seed, so that a seeded run looks the same each time too.
constexpr std::uint64_t LooksStream = 0x6a09e667f3bcc908;

}  // namespace

// SplitMix64.
std::uint64_t RandomSource::Next() {
  std::uint64_t mixed = state_ += 0x9e3779b97f4a7c15;
  mixed = (mixed ^ (mixed >> 30)) * 0xbf58476d1ce4e5b9;
  mixed = (mixed ^ (mixed >> 27)) * 0x94d049bb133111eb;
  return mixed ^ (mixed >> 31);
}

double RandomSource::Value() {
  // The top 53 bits fit a double exactly, so the largest result is 1 - 2^-53 and never 1.
  return static_cast<double>(Next() >> 11) * 0x1p-53;
}

int RandomSource::Range(int min, int max) {
  if (max <= min) return min;
  // The width can exceed an int: from -2147483648 to 2147483647 it is 4294967295.
  const auto width = static_cast<std::uint64_t>(std::int64_t{max} - min);
  return static_cast<int>(min + static_cast<std::int64_t>(Next() % width));
}

float RandomSource::Range(float min, float max) {
  return static_cast<float>(Range(double{min}, double{max}));
}

double RandomSource::Range(double min, double max) {
  return min + (max - min) * Value();
}

void Random::Seed(std::uint64_t seed) {
  Source() = RandomSource(seed);
  Looks() = RandomSource(seed ^ LooksStream);
}

std::string Random::NewGuid() {
  // Each GUID moves the game's own sequence on by two draws.
  const std::uint64_t high = Source().Next();
  const std::uint64_t low = Source().Next();
  // The 4 is the version; 0x8000 sets the variant, so the fourth group starts with 8, 9, a or b.
  return fmt::format("{:08x}-{:04x}-4{:03x}-{:04x}-{:012x}", high >> 32, (high >> 16) & 0xffff, high & 0xfff,
                     0x8000 | ((low >> 48) & 0x3fff), low & 0xffffffffffff);
}

RandomSource& Random::Source() {
  return ProcessWide<SharedRandom>().Source;
}

RandomSource& Random::Looks() {
  return ProcessWide<SharedRandom>().Looks;
}

}  // namespace lw
