#pragma once

#include <cstdint>

#include "engine/core/geometry.h"
#include "engine/core/random.h"

namespace lw {

class IPlayedGame;
class Player;

// Plays by chance, but never confirms quitting nor opens the developer console.
class Monkey {
 public:
  Monkey(IPlayedGame& game, Player& player, std::uint64_t seed) : game_(game), player_(player), random_(~seed) {}

  // Ends on the main screen. Throws PlaytestFailure when a balance turns negative or non-finite, when there is no way
  // back to the main screen, and when the game quits.
  void Play(int steps);

 private:
  void Act();
  void Dawdle(double seconds);
  void FindWayBack();
  void Check();
  static bool IsOffLimits(Vec2 point);

  Vec2 AnyPoint();
  Vec2 AnyButton();

  IPlayedGame& game_;
  Player& player_;
  RandomSource random_;
};

}  // namespace lw
