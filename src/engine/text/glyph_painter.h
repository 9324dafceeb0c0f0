#pragma once

#include "engine/core/transform.h"

namespace lw {

class DrawList;
class Font;

// A face that fades from one colour at the top of its line to another at its bottom; the heights are local.
struct GlyphGradient {
  Color Top, Bottom;
  float TopY = 0, BottomY = 0;
};

// Draws the glyphs of one text at the size that they have in the window. Upright text is set on the pixel grid as a
// whole, so it is sharp, and its letters keep their distances while it moves.
class GlyphPainter {
 public:
  // The anchor is a point on a baseline. All lengths are in the list's local units.
  GlyphPainter(DrawList& list, Vec2 anchor);

  // With a gradient, its colours are taken in place of `color`.
  void Draw(Font& font, unsigned glyph, Vec2 pen, float size, float outline, Color color,
            const GlyphGradient* gradient = nullptr) const;

 private:
  DrawList& list_;
  float pixelsPerUnit_;
  bool upright_;
  Transform toLocal_;
  // What takes the anchor to the nearest pixel corner.
  Vec2 nudge_;
};

}  // namespace lw
