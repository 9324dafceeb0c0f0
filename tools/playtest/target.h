#pragma once

#include <string>

#include "engine/core/geometry.h"

namespace lw {

class ScriptLine;

// What a command aims at: window pixels, a "visible text", or the end of a node's path.
class Target {
 public:
  static Target Read(ScriptLine& line);
  static Target Path(std::string pathEnd) { return {Kind::Path, std::move(pathEnd)}; }

  bool IsOnScreen() const;
  // Where a press reaches it. Throws PlaytestFailure when it is not on screen, or something else would get the press.
  Vec2 PressPoint() const;
  std::string Describe() const;

 private:
  enum class Kind { Point, Text, Path };

  Target(Kind kind, std::string name, Vec2 point = {}) : kind_(kind), name_(std::move(name)), point_(point) {}

  Vec2 PressPointOfPath() const;

  Kind kind_;
  std::string name_;
  Vec2 point_;
};

Vec2 ReadPoint(ScriptLine& line);
// The play area, in window pixels.
Rect PlayArea();
// Whether a press at that pixel would go to the node of that name, or to something within it.
bool PressWouldReach(Vec2 pixel, std::string_view pathEnd);

// A line for each visible text and each reachable button.
std::string DescribeScreen();

}  // namespace lw
