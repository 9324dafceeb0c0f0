#pragma once

#include <string>

#include "engine/core/geometry.h"

namespace lw {

class DrawList;
class IDisposer;

enum class InputKind { Press, Move, Release, Wheel, Text, Backspace, Enter, Back, ConsoleKey };

// One thing that the player did. Positions are window pixels from the top left.
struct InputEvent {
  InputKind Kind = InputKind::Move;
  Vec2 Position;
  // Positive is away from the user.
  float Notches = 0;
  std::string Text;
};

// Something that lies over the whole game, such as the debug console: it sees input first and is drawn last.
class IOverlay {
 public:
  virtual ~IOverlay() = default;

  // Answers true to keep the event from the game.
  virtual bool HandleInput(const InputEvent& event) = 0;
  virtual void Draw(DrawList& list, Vec2 windowSize) = 0;
};

// The overlay is in place until `owner` ends. There is one at a time; CurrentOverlay is null while there is none.
void ShowOverlay(IDisposer& owner, IOverlay& overlay);
IOverlay* CurrentOverlay();

// Gives the event to the overlay or the game. It is for the time between frames; what escapes a handler is logged.
void SendInput(const InputEvent& event);

}  // namespace lw
