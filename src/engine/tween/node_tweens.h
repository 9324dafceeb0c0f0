#pragma once

#include "engine/tween/tween.h"

namespace lw {

class Graphic;

// These go from wherever the node is when the tween starts, and end with their owner or the node, whichever goes first.

// Move is Node::Position, measured from the anchor.
Tween TweenMove(IDisposer& owner, Node& node, Vec2 to, double seconds);
Tween TweenMoveX(IDisposer& owner, Node& node, float to, double seconds);
Tween TweenMoveY(IDisposer& owner, Node& node, float to, double seconds);
Tween TweenWorldMove(IDisposer& owner, Node& node, Vec2 to, double seconds);

Tween TweenScale(IDisposer& owner, Node& node, Vec2 to, double seconds);
Tween TweenScale(IDisposer& owner, Node& node, float to, double seconds);
Tween TweenSize(IDisposer& owner, Node& node, Vec2 to, double seconds);
// Turns by the plain difference, so 0 to 720 is two turns.
Tween TweenRotate(IDisposer& owner, Node& node, float toDegrees, double seconds);

// Fade is the alpha of the node with all below it; a colour is that of one image or text.
Tween TweenFade(IDisposer& owner, Node& node, float to, double seconds);
Tween TweenColor(IDisposer& owner, Graphic& graphic, Color to, double seconds);

// A punch swings out by `amount` and dies down to where it began. `vibrato` is swings a second, of which there is at
// least one, and `elasticity` (0 to 1) is how far it swings to the other side.
struct PunchStyle {
  int Vibrato = 10;
  float Elasticity = 1;
};
Tween TweenPunchScale(IDisposer& owner, Node& node, float amount, double seconds, PunchStyle style = {});

// A shake jerks to and fro and ends where it began. `Randomness` is by how many degrees a jerk may miss the opposite
// direction.
struct ShakeStyle {
  int Vibrato = 10;
  float Randomness = 90;
  bool FadeOut = true;
};
Tween TweenShakePosition(IDisposer& owner, Node& node, float distance, double seconds, ShakeStyle style = {});

}  // namespace lw
