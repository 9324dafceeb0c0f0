#pragma once

#include <string_view>
#include <vector>

#include "engine/assets/sprite.h"
#include "engine/text/rich_text.h"
#include "engine/text/text_layout.h"

namespace lw {

class Font;

// A text as a row of clusters, the smallest pieces that a line may end with: a letter with its marks, a ligature, an
// inline sprite. It does not depend on a box, so fitting a text never shapes it twice. Lengths are at the style's size.
struct ShapedText {
  struct Glyph {
    Font* Face = nullptr;
    unsigned Id = 0;
    // From the start of its cluster.
    Vec2 Offset;
  };

  enum class Break { Forbidden, Allowed, Required };

  struct Cluster {
    CharacterFormat Format;
    float Advance = 0;
    std::size_t FirstGlyph = 0;
    std::size_t EndGlyph = 0;
    Sprite Icon;
    bool TintedIcon = false;
    // Around the start of the cluster.
    Rect IconBounds;
    // Blanks at the end of a line take no room.
    bool IsBlank = false;
    Break After = Break::Forbidden;
  };

  // How far a line reaches above its baseline, as a multiple of the size. It puts capitals in the middle of the line.
  static constexpr float Ascent = 0.935f;
  static constexpr float Descent = LineHeightPerSize - Ascent;

  std::vector<Glyph> Glyphs;
  std::vector<Cluster> Clusters;
  // Whether a line that holds no whole word may end inside one, as a Japanese sentence does.
  bool MayBreakWords = false;
};

ShapedText ShapeText(std::string_view text, const TextStyle& style);

}  // namespace lw
