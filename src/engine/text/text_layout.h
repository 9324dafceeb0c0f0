#pragma once

#include <memory>
#include <optional>
#include <string>
#include <string_view>

#include "engine/core/geometry.h"

namespace lw {

class DrawList;

enum class TextAlign { Left, Center, Right };
enum class TextVerticalAlign { Top, Middle, Bottom };
enum class FontWeight { Bold, Regular };

// The smallest size that a text shrinks to, in design pixels (a 540x960 window shows them one to one): below it a
// player no longer reads it at a glance. A text that is too large at this size takes another line or runs out of its
// box, which the layout reports, rather than shrink further; one made smaller keeps its own size.
constexpr float LegibleTextSize = 11;

// All that decides where the glyphs of a text go. Lengths are in design pixels.
struct TextStyle {
  float Size = 20;
  // When above zero, a text that does not fit its box shrinks until it does, but not below this size nor below
  // LegibleTextSize.
  float MinSize = 0;
  FontWeight Weight = FontWeight::Bold;
  TextAlign Align = TextAlign::Center;
  TextVerticalAlign VerticalAlign = TextVerticalAlign::Middle;
  bool Wrap = true;
  // A factor on the distance between lines, which is 1.2 times the size.
  float LineSpacing = 1;
  // When off, tags are shown as they are written: for what the player types.
  bool RichText = true;

  bool operator==(const TextStyle&) const = default;
};

// The colours of a text, which can change without a new layout. The alpha of Tint fades the whole text.
struct TextPaint {
  Color Tint;
  // With it, the face fades from Tint at the top of each line to this at its baseline; a run of its own colour keeps
  // that colour.
  std::optional<Color> TintBottom;
  float OutlineWidth = 0;
  Color OutlineColor{0, 0, 0, 1};
  // A copy of the outlined text behind it; none while its colour is transparent.
  Vec2 ShadowOffset{0, -2};
  Color ShadowColor{0, 0, 0, 0};
};

// A rich text, shaped and broken into lines within a box. It is immutable and cheap to copy, and needs no renderer.
// Glyphs are rasterised when it is drawn, at the size that they have in the window. rich_text.h lists the tags.
class TextLayout {
 public:
  // A side of a box that sets no limit.
  static constexpr float Unbounded = 1e9f;

  TextLayout() = default;
  TextLayout(std::string_view text, const TextStyle& style, Vec2 box = {Unbounded, Unbounded});

  // The room that the lines take. A box of this size holds the same lines.
  Vec2 Size() const;
  int LineCount() const;
  // The style's size, or what it was shrunk to.
  float FontSize() const;
  // Whether it is larger than its box, or had to break a word to stay within it. A line breaks between words; only a
  // Japanese sentence (one with punctuation or the particle を), which is written without spaces, breaks inside a word
  // when a line holds no whole one, and any other text lets a word too long for its line run out of the box.
  bool Overflows() const;

  // Where the lines lie when they are aligned within `box`, and where a caret after the last character stands.
  Rect Bounds(const Rect& box) const;
  Rect EndCaret(const Rect& box) const;

  void Draw(DrawList& list, const Rect& box, const TextPaint& paint = {}) const;

 private:
  struct Lines;

  std::shared_ptr<const Lines> lines_;
};

// The narrowest box that holds the text at the least size the style lets it shrink to: the width of its longest word
// there, or of its whole line when it does not wrap. A room at least this wide never lets the text run out sideways nor
// drop below the legible size.
float LeastWidth(std::string_view text, const TextStyle& style);

// The text as a reader sees it, without its tags and inline sprites.
std::string PlainText(std::string_view richText);

// The language ("ja", "zh-TW") that decides how text is shaped and broken, and the installed font family that writes
// its script ("Noto Sans CJK TC"), which a character that the main font lacks tries first. It holds for the layouts
// made from now on.
void SetTextLanguage(std::string_view languageCode, std::string_view scriptFamily = {});

}  // namespace lw
