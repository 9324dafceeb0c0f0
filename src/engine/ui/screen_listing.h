#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/geometry.h"

namespace lw {

class Button;
class Node;
struct Placement;

// What a player can see and reach, for driving the game from a script. Rectangles and points are in window pixels, and
// cut to what masks and the play area leave of them.

struct ListedText {
  Rect Area;
  std::string Path;
  // Without its tags.
  std::string Text;
  // Whether a target in front of it, such as a panel or its backdrop, lies over its centre.
  bool Covered = false;
  // Whether it is too large for its label.
  bool Overflows = false;
  Node* Source = nullptr;
};

struct ListedButton {
  Rect Area;
  // Where a press does reach it: its centre, unless that is covered.
  Vec2 TapPoint;
  std::string Path;
  bool Interactable = true;
  Node* Source = nullptr;
};

// Both from back to front. A button is listed only if some part of it can be hit.
std::vector<ListedText> ListVisibleTexts();
std::vector<ListedButton> ListReachableButtons();

// Where a press on the button reaches it within its area, trying from the middle out; or nothing when it is covered.
std::optional<Vec2> ReachablePoint(const Button& button, const Rect& area);

// Whether something in front of the placement at `index` lies over the point and shows, so that it hides the
// placement there. An invisible tap area hides nothing, and nor does a target that the placement belongs to.
bool IsCovered(const std::vector<Placement>& placements, std::size_t index, Vec2 point);

// Whether the player cannot see the node: its centre lies outside the masks around it or off screen, or something that
// shows lies over it in front of its pictures, such as a panel or its backdrop. Nothing when the node shows nothing but
// what lies within `besides`.
std::optional<bool> IsOutOfSight(const Node& node, const Node& besides);

// The area of the frontmost node whose path ends with these whole names and that shows something; or nothing.
std::optional<Rect> FindOnScreen(std::string_view pathEnd);

}  // namespace lw
