/*
 * Turns glyphs into textured quads on a draw list, choosing the size at which the font rasterises
 * each. The constructor fixes what the whole text shares: whether it is upright, and the shift
 * that puts its anchor on a pixel corner. Draw then takes one of two paths: small upright glyphs
 * are placed in window pixels and taken back to local units, while the others are scaled from
 * their raster size.
 */
#include "engine/text/glyph_painter.h"

#include <algorithm>
#include <cmath>

#include "engine/core/numeric.h"
#include "engine/render/draw_list.h"
#include "engine/text/font.h"

namespace lw {
namespace {

// Up to this size in pixels, a glyph is shown pixel for pixel. Larger ones are scaled from a few sizes.
constexpr float LargestExactSize = 64;
constexpr float LargestRasterSize = 256;
// Below this size the eye sees a letter that is half a pixel out of place.
constexpr float LargestHalfPixelSize = 32;

float RoundToStep(float value, float step) {
  return std::round(value / step) * step;
}

// 20.3 becomes 20.5, 40.4 becomes 40 and 70 goes up to 80; 300 is held at 256 and stretched.
float RasterSizeFor(float pixels) {
  if (pixels > LargestExactSize) return std::min(std::ceil(pixels / 16) * 16, LargestRasterSize);
  return RoundToStep(pixels, pixels > LargestHalfPixelSize ? 1 : 0.5f);
}

// A vertical flip passes, but a horizontal mirror does not, nor does a scale of zero, as nothing
// is less than a tolerance of zero.
bool IsUpright(const Transform& transform) {
  const float tolerance = std::abs(transform.XAxis.X) / 1000;
  return std::abs(transform.XAxis.Y) < tolerance && std::abs(transform.YAxis.X) < tolerance &&
         std::abs(transform.XAxis.X - std::abs(transform.YAxis.Y)) < tolerance;
}

}  // namespace

GlyphPainter::GlyphPainter(DrawList& list, Vec2 anchor)
    : list_(list),
      pixelsPerUnit_(list.PixelsPerUnit()),
      upright_(IsUpright(list.LocalToWindow())),
      toLocal_(list.LocalToWindow().Inverse()) {
  const Vec2 point = list.LocalToWindow().Apply(anchor);
  nudge_ = Vec2{std::round(point.X), std::round(point.Y)} - point;
}

void GlyphPainter::Draw(Font& font, unsigned glyph, Vec2 pen, float size, float outline, Color color,
                        const GlyphGradient* gradient) const {
  const float pixels = size * pixelsPerUnit_;
  // The negated test also turns away NaN, and it keeps the raster size at 1 or more for the
  // division below.
  if (!(pixels >= 1)) return;
  GlyphRequest request{glyph, RasterSizeFor(pixels)};
  float unitsPerPixel = size / request.Size;
  if (upright_ && pixels <= LargestExactSize) {
    const Vec2 point = list_.LocalToWindow().Apply(pen) + nudge_;
    const float x = RoundToStep(point.X, pixels > LargestHalfPixelSize ? 1 : 0.5f);
    // At x = 10.5 the quad starts at pixel 10 and the glyph is rasterised half a pixel to the
    // right within it.
    request.Shift = x - std::floor(x);
    pen = toLocal_.Apply(Vec2{std::floor(x), std::round(point.Y)});
    // One raster pixel must cover exactly one window pixel here, even where rounding made the
    // raster size differ from the true one.
    unitsPerPixel = 1 / pixelsPerUnit_;
  }
  if (outline > 0) request.Outline = std::max(RoundToStep(outline / unitsPerPixel, 0.25f), 0.25f);
  const auto& [picture, bounds] = font.Rasterise(request);
  const Rect rect{pen + bounds.Min * unitsPerPixel, pen + bounds.Max * unitsPerPixel};
  if (!gradient) return list_.DrawPicture(picture, rect, color);
  const float height = gradient->TopY - gradient->BottomY;
  const auto at = [&](float y) {
    const float fromTop = height > 0 ? Clamp01((gradient->TopY - y) / height) : 0;
    return Lerp(gradient->Top, gradient->Bottom, fromTop);
  };
  // Y points up, so Max.Y is the upper edge. Both edges are clamped to the gradient's range.
  const Color top = at(rect.Max.Y), bottom = at(rect.Min.Y);
  const MeshVertex corners[] = {{rect.Min, {0, 0}, bottom},
                                {{rect.Max.X, rect.Min.Y}, {1, 0}, bottom},
                                {rect.Max, {1, 1}, top},
                                {{rect.Min.X, rect.Max.Y}, {0, 1}, top}};
  constexpr int Triangles[] = {0, 1, 2, 0, 2, 3};
  list_.DrawPicture(picture, corners, Triangles, {});
}

}  // namespace lw
