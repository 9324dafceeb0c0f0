/*
 * Shapes runs of text with HarfBuzz and draws their glyphs with FreeType, both reading the same
 * face of the same file. Shaping gives lengths as multiples of the font size, so one shaped run
 * serves all sizes, while rasterising works in pixels for one request. Font looks in its two
 * caches and passes misses on to Face, which owns the library handles. A glyph goes from outline,
 * through an optional stroke, to a coverage bitmap that GlyphPicture copies.
 */
#include "engine/text/font.h"

#include <freetype/freetype.h>
#include <freetype/ftglyph.h>
#include <freetype/ftstroke.h>
#include <hb.h>

#include <cmath>

#include "engine/assets/picture.h"
#include "engine/core/errors.h"

namespace lw {
namespace {

// A cache that reaches this many entries starts afresh; counters and zooming would otherwise fill it without end.
constexpr std::size_t FontCacheLimit = 4096;

// Makes a deleter out of a C release function, so that unique_ptr can own the libraries' handles.
template <auto Release>
struct ReleasedBy {
  void operator()(auto* object) const { Release(object); }
};
template <class T, auto Release>
using Held = std::unique_ptr<T, ReleasedBy<Release>>;
using HeldGlyph = Held<FT_GlyphRec, FT_Done_Glyph>;

// FreeType measures in 64ths of a pixel: 12.5 pixels become 800.
FT_Pos To26Dot6(float pixels) {
  return std::lround(pixels * 64);
}

// FreeType's glyph operations make a new glyph from an old one.
template <class Operation>
void Convert(HeldGlyph& glyph, Operation operation) {
  FT_Glyph result = glyph.get();
  // On failure the old glyph stays, so callers check what they hold. The second test matters
  // because resetting to the pointer already held would free the glyph and keep it.
  if (operation(&result) == 0 && result != glyph.get()) glyph.reset(result);
}

class GlyphPicture final : public Picture {
 public:
  explicit GlyphPicture(const FT_Bitmap& coverage)
      : width_(static_cast<int>(coverage.width)), height_(static_cast<int>(coverage.rows)) {
    for (int y = 0; y < height_; ++y) {
      // Rows lie pitch bytes apart, which can be more than the width, so they are copied one by
      // one. The copy is needed because the bitmap dies with its glyph.
      const unsigned char* row = coverage.buffer + y * coverage.pitch;
      coverage_.insert(coverage_.end(), row, row + width_);
    }
  }

  // With a clear pixel all round, so that its edges fade when it is turned or scaled.
  Bitmap Load() const override {
    Bitmap bitmap(width_ + 2, height_ + 2, {255, 255, 255, 0});
    // Skips the clear border: in a glyph 5 pixels wide, byte 7 goes to column 3 of row 2. Only the
    // alpha varies; the colour is white throughout.
    for (int i = 0; i < width_ * height_; ++i) bitmap.At(i % width_ + 1, i / width_ + 1).A = coverage_[i];
    return bitmap;
  }

  PixelSize ExpectedSize() const override { return {width_ + 2, height_ + 2}; }

 private:
  int width_;
  int height_;
  std::vector<unsigned char> coverage_;
};

}  // namespace

struct Font::Face {
  Face(const std::string& file, int index) {
    FT_Library library = nullptr;
    FT_Face face = nullptr;
    FT_Stroker stroker = nullptr;
    const bool failed = FT_Init_FreeType(&library) || FT_New_Face(library, file.c_str(), index, &face) ||
                        FT_Stroker_New(library, &stroker);
    // The handles get their owners before the throw, so whatever was opened before the failure is
    // released.
    Library.reset(library);
    Stroker.reset(stroker);
    if (failed) throw ContentError(file, 0, "the font cannot be read");
    Outlines = face;

    // HarfBuzz counts references: the font keeps its face and the face its bytes, so both locals
    // may be released here.
    const Held<hb_blob_t, hb_blob_destroy> bytes(hb_blob_create_from_file(file.c_str()));
    const Held<hb_face_t, hb_face_destroy> tables(hb_face_create(bytes.get(), index));
    Shaper.reset(hb_font_create(tables.get()));
  }

  std::vector<ShapedGlyph> Shape(const std::u32string& run, const std::string& language) const {
    hb_buffer_t* buffer = Buffer.get();
    hb_buffer_clear_contents(buffer);
    hb_buffer_set_content_type(buffer, HB_BUFFER_CONTENT_TYPE_UNICODE);
    // Each character's index is its cluster, which leads from a glyph back to the text. When "fi"
    // becomes one glyph, that glyph carries the index of the "f".
    for (unsigned i = 0; i < run.size(); ++i) hb_buffer_add(buffer, run[i], i);
    hb_buffer_set_direction(buffer, HB_DIRECTION_LTR);
    hb_buffer_set_language(buffer, hb_language_from_string(language.c_str(), -1));
    // Fills in only what is still unset, here the script, which it takes from the characters.
    hb_buffer_guess_segment_properties(buffer);
    hb_shape(Shaper.get(), buffer, nullptr, 0);

    unsigned count = 0;
    const hb_glyph_info_t* infos = hb_buffer_get_glyph_infos(buffer, &count);
    const hb_glyph_position_t* positions = hb_buffer_get_glyph_positions(buffer, nullptr);
    // The shaper's scale was left at its default, the units of the face: an advance of 600 in a
    // face of 1000 units is 0.6, or 12 pixels at size 20.
    const auto em = [&](hb_position_t units) { return static_cast<float>(units) / Outlines->units_per_EM; };
    std::vector<ShapedGlyph> glyphs;
    for (unsigned i = 0; i < count; ++i) {
      // After shaping, codepoint holds the glyph's number in the font, no longer a character.
      glyphs.push_back({infos[i].codepoint,
                        static_cast<int>(infos[i].cluster),
                        em(positions[i].x_advance),
                        {em(positions[i].x_offset), em(positions[i].y_offset)}});
    }
    return glyphs;
  }

  GlyphImage Rasterise(const GlyphRequest& request) const {
    FT_Glyph loaded = nullptr;
    // At 72 dots per inch a point is a pixel, so the size can be given in pixels. Hinting is off
    // so that the outlines keep the proportions that shaping measured.
    if (FT_Set_Char_Size(Outlines, 0, To26Dot6(request.Size), 72, 72) ||
        FT_Load_Glyph(Outlines, request.Id, FT_LOAD_NO_BITMAP | FT_LOAD_NO_HINTING) ||
        FT_Get_Glyph(Outlines->glyph, &loaded)) {
      return {};
    }
    HeldGlyph glyph(loaded);
    if (request.Outline > 0) {
      FT_Stroker_Set(Stroker.get(), To26Dot6(request.Outline), FT_STROKER_LINECAP_ROUND, FT_STROKER_LINEJOIN_ROUND, 0);
      // Takes the outer border alone, which renders as a filled, thicker glyph and not as a ring.
      Convert(glyph, [&](FT_Glyph* it) { return FT_Glyph_StrokeBorder(it, Stroker.get(), false, false); });
    }
    FT_Vector pen{To26Dot6(request.Shift), 0};
    Convert(glyph, [&](FT_Glyph* it) { return FT_Glyph_To_Bitmap(it, FT_RENDER_MODE_NORMAL, &pen, false); });
    // Still an outline if rendering failed; the cast below relies on this check.
    if (glyph->format != FT_GLYPH_FORMAT_BITMAP) return {};

    const auto& image = *reinterpret_cast<FT_BitmapGlyph>(glyph.get());
    if (image.bitmap.width == 0 || image.bitmap.rows == 0) return {};
    const Vec2 size{static_cast<float>(image.bitmap.width + 2), static_cast<float>(image.bitmap.rows + 2)};
    // FreeType gives the top edge above the pen, and the corner wanted is the lower left. With
    // left 1, top 10 and a bitmap of 8 by 12, the padded size is 10 by 14 and the corner (0, -3).
    const Vec2 corner{static_cast<float>(image.left - 1), static_cast<float>(image.top + 1) - size.Y};
    return {std::make_shared<GlyphPicture>(image.bitmap), {corner, corner + size}};
  }

  // Declared before the stroker so that it is destroyed after it; the stroker needs a living
  // library to be released.
  Held<FT_LibraryRec_, FT_Done_FreeType> Library;
  Held<FT_StrokerRec_, FT_Stroker_Done> Stroker;
  // Owned by the library.
  FT_Face Outlines = nullptr;
  Held<hb_font_t, hb_font_destroy> Shaper;
  Held<hb_buffer_t, hb_buffer_destroy> Buffer{hb_buffer_create()};
};

Font::Font(const std::string& file, int faceIndex) : face_(std::make_unique<Face>(file, faceIndex)) {}

// Defined here because destroying face_ needs the complete Face.
Font::~Font() = default;

bool Font::Has(char32_t character) const {
  hb_codepoint_t glyph = 0;
  return hb_font_get_nominal_glyph(face_->Shaper.get(), character, &glyph);
}

const std::vector<ShapedGlyph>& Font::Shape(const std::u32string& run, const std::string& language) {
  // The key is the run alone, so results of another language must go before the lookup.
  if (runs_.size() >= FontCacheLimit || language != languageOfRuns_) runs_.clear();
  languageOfRuns_ = language;
  const auto [entry, isNew] = runs_.try_emplace(run);
  if (isNew) entry->second = face_->Shape(run, language);
  return entry->second;
}

// Sizes, outlines and shifts come in quarters of a pixel at the finest.
std::size_t Font::RequestHash::operator()(const GlyphRequest& request) const noexcept {
  std::size_t hash = request.Id;
  for (const float length : {request.Size, request.Outline, request.Shift}) {
    // A size of 12.25 counts as 49. Finer differences would merely share a hash, since equality
    // compares the exact lengths.
    hash = hash * 1031 + static_cast<std::size_t>(length * 4);
  }
  return hash;
}

const GlyphImage& Font::Rasterise(const GlyphRequest& request) {
  if (const GlyphImage* known = images_.Find(request)) return *known;
  // Clearing comes after the lookup, so a known glyph survives a full cache, and before adding, so
  // the new reference stays valid.
  if (images_.Size() >= FontCacheLimit) images_.Clear();
  return images_.Add(request, face_->Rasterise(request));
}

}  // namespace lw
