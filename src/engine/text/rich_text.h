#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/geometry.h"

namespace lw {

// What the tags around a character make of it. Lengths are in design pixels.
struct CharacterFormat {
  float Size = 0;
  std::optional<Color> Tint;
  float Rise = 0;
  std::optional<float> LineHeight;
  bool Bold = false;
  bool Underline = false;
  // Characters of the same group, other than 0, stay on one line.
  int NoBreakGroup = 0;
};

struct RichCharacter {
  // The codes that stand for an inline sprite and for a gap.
  static constexpr char32_t InlineSprite = U'\uFFFC';
  static constexpr char32_t Gap = U'\u2060';

  char32_t Code = 0;
  CharacterFormat Format;
  std::string SpriteKey;
  // An inline sprite that takes the colour of the text around it, as <sprite=24 tint=1>; others keep their own.
  bool TintedSprite = false;
  float GapWidth = 0;
};

// Reads these tags, whose lengths are pixels ("12"), or shares of the size ("80%", "0.5em"):
//   <color=#rrggbb> <color=yellow>   also #rgb, and with alpha
//   <size=24> <size=+10> <size=80%>  relative to the label's size
//   <voffset=-0.25em>                raises or lowers
//   <line-height=80%>                the distance to the next line; a percentage is of the usual one
//   <b> <u> <nobr>
//   <br> <space=-7>
//   <sprite=39> <sprite="icons/cash"> <sprite name="icons/cash">
//   <sprite=39 tint=1>               the sprite tinted by the colour of the text
// Each kind nests by itself, so tags may overlap, stay open or be closed too often. Anything else in angle brackets is
// ordinary text. A private-use character from U+F0000 on is the inline sprite with a key such as "U+FFFFF".
std::vector<RichCharacter> ParseRichText(std::string_view text, float size, bool readTags = true);

// The usual distance between lines, as a multiple of the size.
inline constexpr float LineHeightPerSize = 1.2f;

}  // namespace lw
