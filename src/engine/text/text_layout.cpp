/*
 * Lays a text out in a box, shrinks it if the style allows, and draws it. The constructor shapes
 * the text once and breaks it into lines at the style's size; each smaller scale it tries only
 * breaks the same clusters again. The result is shared by the copies of a TextLayout and is not
 * changed afterwards. Positions stay at the style's size and are multiplied by the scale when they
 * are measured or drawn, with Y pointing up.
 */
#include "engine/text/text_layout.h"

#include <algorithm>
#include <span>

#include "engine/core/strings.h"
#include "engine/render/draw_list.h"
#include "engine/text/font_library.h"
#include "engine/text/glyph_painter.h"
#include "engine/text/shaped_text.h"

namespace lw {
namespace {

using Cluster = ShapedText::Cluster;

// Absorbs rounding, so that a text always fits a box of its own size.
constexpr float FitTolerance = 0.01f;
// About where capital letters end above the baseline: the top of a gradient.
constexpr float CapHeightPerSize = 0.7f;

struct TextLine {
  // Views into the clusters of the shaped text, which must therefore outlive the lines and stay
  // unchanged.
  std::span<const Cluster> Clusters;
  float Width = 0;
  // Down from the top of the first line.
  float Baseline = 0;
};

// The lines of a text at the style's size.
struct TextBlock {
  std::vector<TextLine> Lines;
  Vec2 Size;
  bool BrokeWord = false;
};

// Leaves out blanks at the end but counts those between words: advances of 10, 5 (blank), 10 and 5
// (blank) give 25.
float WidthOf(std::span<const Cluster> clusters) {
  float pen = 0, width = 0;
  for (const Cluster& cluster : clusters) {
    pen += cluster.Advance;
    if (!cluster.IsBlank) width = pen;
  }
  return width;
}

// How many of the clusters go on the next line: at least one. A word that the line cannot hold runs past its end,
// unless the text may break inside words.
std::size_t LineLength(std::span<const Cluster> clusters, float width, bool mayBreakWords, bool& brokeWord) {
  float pen = 0;
  std::size_t lastBreak = 0;
  for (std::size_t i = 0; i < clusters.size(); ++i) {
    pen += clusters[i].Advance;
    // Blanks may stand past the edge, so they never start a new line. With clusters of 10 and a
    // width of 35, "ab cd" overflows at "c" and goes back to the break after the space, giving 3.
    // The test for i > 0 lets even a box of no width take one cluster, without which
    // BreakIntoLines would never end.
    if (i > 0 && pen > width + FitTolerance && !clusters[i].IsBlank && (lastBreak > 0 || mayBreakWords)) {
      brokeWord |= lastBreak == 0;
      return lastBreak > 0 ? lastBreak : i;
    }
    if (clusters[i].After == ShapedText::Break::Required) return i + 1;
    if (clusters[i].After == ShapedText::Break::Allowed) lastBreak = i + 1;
  }
  return clusters.size();
}

TextBlock BreakIntoLines(const ShapedText& text, const TextStyle& style, float width) {
  TextBlock block;
  float lastDescent = 0;
  for (std::span<const Cluster> rest = text.Clusters; !rest.empty();) {
    const float room = style.Wrap ? width : TextLayout::Unbounded;
    TextLine line{rest.first(LineLength(rest, room, text.MayBreakWords, block.BrokeWord))};
    rest = rest.subspan(line.Clusters.size());
    float ascent = 0, descent = 0;
    for (const Cluster& cluster : line.Clusters) {
      ascent = std::max(ascent, ShapedText::Ascent * cluster.Format.Size + cluster.Format.Rise);
      descent = std::max(descent, ShapedText::Descent * cluster.Format.Size - cluster.Format.Rise);
    }
    line.Width = WidthOf(line.Clusters);
    line.Baseline = ascent;
    if (!block.Lines.empty()) {
      const TextLine& above = block.Lines.back();
      // The last cluster of the line above decides the distance. Without a tag, two lines at size
      // 20 lie 5.3 + 18.7 = 24 apart, and LineSpacing multiplies either kind of distance. The
      // first baseline is not affected by it.
      const float distance = above.Clusters.back().Format.LineHeight.value_or(lastDescent + ascent);
      line.Baseline = above.Baseline + distance * style.LineSpacing;
    }
    lastDescent = descent;
    block.Size = {std::max(block.Size.X, line.Width), line.Baseline + descent};
    block.Lines.push_back(line);
  }
  return block;
}

// The share of the spare room that lies to the left of the text, or above it.
float ShareBefore(TextAlign align) {
  // Relies on the order of the enumerators: the first gives 0, the middle one a half and the last
  // 1.
  return static_cast<float>(align) / 2;
}
float ShareBefore(TextVerticalAlign align) {
  return static_cast<float>(align) / 2;
}

}  // namespace

// Holds the shaped text and its lines at the chosen scale. The constructor tries full size first,
// and keeps that result when shrinking is off or the least size is no smaller.
struct TextLayout::Lines {
  Lines(std::string_view text, const TextStyle& style, Vec2 box) : Style(style), Text(ShapeText(text, style)) {
    const float floor = std::max(style.MinSize, LegibleTextSize);
    if (TryScale(1, box) || style.MinSize <= 0 || floor >= style.Size) return;
    float small = floor / style.Size, large = 1;
    // Halves the range between a size that fits and one that does not. From 20 down to 11 the
    // scale starts between 0.55 and 1, and seven rounds leave a gap of about 0.07 pixels. If
    // nothing fits, `small` stays at the least size.
    for (int round = 0; round < 7; ++round) {
      const float middle = (small + large) / 2;
      (TryScale(middle, box) ? small : large) = middle;
    }
    // The last round may have tried a scale that was too large, so the lines are made again for
    // the one that is kept.
    TryScale(small, box);
  }

  bool TryScale(float scale, Vec2 box) {
    Scale = scale;
    // The box grows instead of the text shrinking: at a scale of 0.5, a box 100 wide offers 200.
    const Vec2 room = box / scale;
    Block = BreakIntoLines(Text, Style, room.X);
    // The air above the first line and below the last may stick out.
    const float air = (LineHeightPerSize - 1) * Style.Size;
    Fits = !Block.BrokeWord && Block.Size.X <= room.X + FitTolerance && Block.Size.Y - air <= room.Y + FitTolerance;
    return Fits;
  }

  Rect Bounds(const Rect& box) const {
    const Vec2 size = Block.Size * Scale;
    const Vec2 spare = box.Size() - size;
    // The corner is the lower left one, so the vertical share is turned round. When the text is
    // larger than the box the spare room is negative, and a centred text sticks out equally at
    // both sides.
    const Vec2 corner = box.Min + spare * Vec2{ShareBefore(Style.Align), 1 - ShareBefore(Style.VerticalAlign)};
    return {corner, corner + size};
  }

  Vec2 StartOf(const TextLine& line, const Rect& bounds) const {
    return Vec2{bounds.Min.X, bounds.Max.Y} +
           Vec2{(Block.Size.X - line.Width) * ShareBefore(Style.Align), -line.Baseline} * Scale;
  }

  // Draws one layer of the text: its shapes widened by `outline` in one colour, or, without that, its face.
  void DrawLayer(DrawList& list, const Rect& bounds, Color tint, std::optional<float> outline,
                 std::optional<Color> tintBottom = {}) const {
    // One painter serves all lines of the layer, so they share one shift onto the pixel grid. This
    // needs at least one line, which Draw checks.
    const GlyphPainter painter(list, StartOf(Block.Lines.front(), bounds));
    for (const TextLine& line : Block.Lines) {
      Vec2 pen = StartOf(line, bounds);
      const float lineEnd = pen.X + line.Width * Scale;
      // Glyphs, icons and outlines can stick out of their line, so the visibility test uses a wide
      // margin.
      const float reach = 2 * line.Clusters.front().Format.Size + Style.Size;
      if (!list.IsVisible({pen - Vec2{reach, reach}, {lineEnd + reach, pen.Y + reach}})) continue;
      for (const Cluster& cluster : line.Clusters) {
        // Only the blanks at the end of the line are left here, and stopping keeps an underline
        // from running on below them.
        if (pen.X >= lineEnd && cluster.IsBlank) break;
        // The tint counts as opaque here because its alpha is multiplied in on the next line;
        // otherwise it would fade the text twice. A run with alpha 0.5 under a tint of 0.8 gets
        // 0.4, and so does its outline.
        const Color own = cluster.Format.Tint.value_or(tint.WithAlpha(1));
        const Color color = (outline ? tint : own).WithAlpha(own.A * tint.A);
        const Vec2 at = pen + Vec2{0, cluster.Format.Rise * Scale};
        std::optional<GlyphGradient> gradient;
        if (tintBottom && !outline && !cluster.Format.Tint) {
          const float capHeight = CapHeightPerSize * cluster.Format.Size * Scale;
          gradient = GlyphGradient{color, tintBottom->WithAlpha(tintBottom->A * tint.A), at.Y + capHeight, at.Y};
        }
        DrawCluster(list, painter, cluster, at, color, outline, gradient ? &*gradient : nullptr);
        pen.X += cluster.Advance * Scale;
      }
    }
  }

  void DrawCluster(DrawList& list, const GlyphPainter& painter, const Cluster& cluster, Vec2 pen, Color color,
                   std::optional<float> outline, const GlyphGradient* gradient = nullptr) const {
    const float size = cluster.Format.Size * Scale;
    const float widening = outline.value_or(0) * Scale;
    for (std::size_t i = cluster.FirstGlyph; i < cluster.EndGlyph; ++i) {
      const ShapedText::Glyph& glyph = Text.Glyphs[i];
      painter.Draw(*glyph.Face, glyph.Id, pen + glyph.Offset * Scale, size, widening, color, gradient);
    }
    // Icons belong to the face alone, so they get neither outline nor shadow. One that takes no
    // tint still fades with the text.
    if (cluster.Icon && !outline) {
      const Color iconTint = cluster.TintedIcon ? color : Color{}.WithAlpha(color.A);
      list.DrawSprite(cluster.Icon, {pen + cluster.IconBounds.Min * Scale, pen + cluster.IconBounds.Max * Scale},
                      {iconTint});
    }
    if (cluster.Format.Underline) {
      // At size 20 the line runs from 2 to 3.4 below the baseline. It is at least one window pixel
      // thick, so that it does not vanish in small text.
      const float top = -0.1f * size;
      const float thickness = std::max(0.07f * size, 1 / list.PixelsPerUnit());
      list.FillRect({pen + Vec2{-widening, top - thickness - widening},
                     pen + Vec2{cluster.Advance * Scale + widening, top + widening}},
                    color);
    }
  }

  TextStyle Style;
  ShapedText Text;
  TextBlock Block;
  float Scale = 1;
  bool Fits = true;
};

TextLayout::TextLayout(std::string_view text, const TextStyle& style, Vec2 box)
    : lines_(std::make_shared<Lines>(text, style, box)) {}

Vec2 TextLayout::Size() const {
  return lines_ ? lines_->Block.Size * lines_->Scale : Vec2{};
}

int TextLayout::LineCount() const {
  return lines_ ? static_cast<int>(lines_->Block.Lines.size()) : 0;
}

float TextLayout::FontSize() const {
  return lines_ ? lines_->Style.Size * lines_->Scale : 0;
}

bool TextLayout::Overflows() const {
  return lines_ && !lines_->Fits;
}

// A default-made layout has no lines object and gives an empty rectangle at the centre of the box.
Rect TextLayout::Bounds(const Rect& box) const {
  return lines_ ? lines_->Bounds(box) : Rect::FromCenter(box.Center(), {});
}

Rect TextLayout::EndCaret(const Rect& box) const {
  const Rect bounds = Bounds(box);
  const float size = FontSize();
  Vec2 center = bounds.Min;
  if (LineCount() > 0) {
    const TextLine& line = lines_->Block.Lines.back();
    center = lines_->StartOf(line, bounds) + Vec2{0, (ShapedText::Ascent - ShapedText::Descent) / 2 * size};
    // Adds up all advances instead of using the line's width, so the caret also moves past blanks
    // at the end.
    for (const Cluster& cluster : line.Clusters) center.X += cluster.Advance * lines_->Scale;
  } else if (lines_) {
    // An empty text has bounds without height on the edge it is aligned to. Half a line height
    // from there is where the middle of a first line would be: below the top edge, above the
    // bottom one, or on the centre.
    center.Y += (ShareBefore(lines_->Style.VerticalAlign) - 0.5f) * LineHeightPerSize * size;
  }
  const float width = size / 12;
  // Leaves half the caret's width free after the text: at size 24 the caret is 2 wide and stands
  // from 1 to 3 past the end.
  return Rect::FromCenter(center + Vec2{width, 0}, {width, size});
}

// Paints from back to front: shadow, outline, face. The first two colours are faded by the tint's
// alpha here, while the face passes the tint as it is, since DrawLayer applies its alpha.
void TextLayout::Draw(DrawList& list, const Rect& box, const TextPaint& paint) const {
  if (LineCount() == 0 || paint.Tint.A <= 0) return;
  const Rect bounds = Bounds(box);
  const auto faded = [&](Color color) { return color.WithAlpha(color.A * paint.Tint.A); };
  if (paint.ShadowColor.A > 0) {
    const Vec2 offset = paint.ShadowOffset * lines_->Scale;
    // An outline width of 0 still counts as an outline for DrawLayer, so the shadow keeps its
    // single colour; only nullopt draws the face.
    lines_->DrawLayer(list, {bounds.Min + offset, bounds.Max + offset}, faded(paint.ShadowColor), paint.OutlineWidth);
  }
  if (paint.OutlineWidth > 0) lines_->DrawLayer(list, bounds, faded(paint.OutlineColor), paint.OutlineWidth);
  lines_->DrawLayer(list, bounds, paint.Tint, std::nullopt, paint.TintBottom);
}

float LeastWidth(std::string_view text, const TextStyle& style) {
  TextStyle least = style;
  // With a size of 30 and a MinSize of 8 this gives 11. The layout below then stays at that size,
  // because its least size is no longer smaller than its own.
  if (style.MinSize > 0) least.Size = std::min(style.Size, std::max(style.MinSize, LegibleTextSize));
  // In a box of no width each line holds one word; a text that does not wrap keeps its one line.
  return TextLayout(text, least, {0, TextLayout::Unbounded}).Size().X;
}

std::string PlainText(std::string_view richText) {
  std::string plain;
  // The size only affects lengths, which are dropped here, so any will do. Line breaks from tags
  // are kept as newlines.
  for (const RichCharacter& character : ParseRichText(richText, 1)) {
    if (character.Code != RichCharacter::InlineSprite && character.Code != RichCharacter::Gap) {
      AppendCharacter(plain, character.Code);
    }
  }
  return plain;
}

void SetTextLanguage(std::string_view languageCode, std::string_view scriptFamily) {
  FontLibrary::Get().SetLanguage(languageCode, scriptFamily);
}

}  // namespace lw
