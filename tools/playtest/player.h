#pragma once

#include <cstdint>
#include <string_view>

#include "engine/core/callback.h"
#include "engine/core/geometry.h"

namespace lw {

class Engine;

// A player's hands and patience. Input takes the way of the window's, and each action runs the frames that it takes.
// Once the game has asked to quit, no more frames run.
class Player {
 public:
  // `afterFrame` may throw to break off what the player is doing.
  Player(Engine& engine, Action afterFrame);

  void RunFrame(double seconds);
  void RunFrames(std::int64_t count);
  void Wait(double seconds);
  void StayAway(double seconds);
  // The device changes its zone while the game is paused, as on a flight: the local time moves, the UTC time does not.
  void ChangeZone(double utcOffsetHours);

  // In window pixels. The wheel turns where the pointer last was, at first in the middle.
  void Tap(Vec2 point);
  void Hold(Vec2 point, double seconds);
  void Drag(Vec2 from, Vec2 to);
  void TurnWheel(double notches);
  void GoBack();
  // A line break is the Enter key.
  void Type(std::string_view text);

 private:
  void MoveTo(Vec2 point);

  Engine& engine_;
  Action afterFrame_;
  Vec2 pointer_;
};

}  // namespace lw
