#pragma once

#include <memory>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "engine/core/geometry.h"
#include "engine/core/open_table.h"

namespace lw {

class Picture;

// A glyph as shaping placed it. Lengths are multiples of the font size.
struct ShapedGlyph {
  unsigned Id = 0;
  // The first of the characters that it stands for.
  int Character = 0;
  float Advance = 0;
  Vec2 Offset;
};

// One way to rasterise a glyph, in pixels.
struct GlyphRequest {
  unsigned Id = 0;
  float Size = 0;
  float Outline = 0;
  // How far the pen stands to the right of a pixel's edge.
  float Shift = 0;

  bool operator==(const GlyphRequest&) const = default;
};

// A white glyph and where it lies around the pen, in pixels with y up. A blank has no picture.
struct GlyphImage {
  std::shared_ptr<const Picture> Source;
  Rect Bounds;
};

// One face of a font file. It remembers recent results; a reference to one holds until the next call.
class Font {
 public:
  Font(const std::string& file, int faceIndex);
  ~Font();

  bool Has(char32_t character) const;
  // Shapes a run of one script, from left to right.
  const std::vector<ShapedGlyph>& Shape(const std::u32string& run, const std::string& language);
  const GlyphImage& Rasterise(const GlyphRequest& request);

 private:
  struct Face;
  struct RequestHash {
    std::size_t operator()(const GlyphRequest& request) const noexcept;
  };

  std::unique_ptr<Face> face_;
  std::string languageOfRuns_;
  std::unordered_map<std::u32string, std::vector<ShapedGlyph>> runs_;
  OpenTable<GlyphRequest, GlyphImage, RequestHash> images_;
};

}  // namespace lw
