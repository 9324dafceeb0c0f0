#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "engine/core/callback.h"
#include "engine/scene/graphic.h"
#include "engine/text/text_layout.h"
#include "engine/ui/layout.h"

namespace lw {

// Rich text within its node's rectangle. It is shaped only when it is drawn or has to size its node.
class Label final : public Graphic {
 public:
  explicit Label(std::string text = {}, const TextStyle& style = {}) : style_(style), text_(std::move(text)) {
    KeepDrawingWhileUnchanged();
  }

  const std::string& Text() const { return text_; }
  void SetText(std::string text);

  // Shows the text of a term, in the language of the moment, until the next SetText.
  void SetTerm(std::string key);
  // Says how terms become texts; until then they show as their keys. Call it again when the language changes: every
  // label then takes its term and its fonts anew.
  static void SetTermLookup(Callback<std::string(const std::string& key)> lookup);

  const TextStyle& Style() const { return style_; }
  void SetStyle(const TextStyle& style);
  void SetOutline(float width, Color color);
  void SetShadow(Vec2 offset, Color color);
  // The face fades from the colour at the top of each line to `bottom` at its baseline; none gives one colour.
  void SetGradientBottom(std::optional<Color> bottom);
  void SetCaretVisible(bool visible);

  // Along these axes the node takes the size of the text, at the next layout.
  void SetFit(Axes fit, float maxWidth = TextLayout::Unbounded);
  // The parent, as a plate or button that the text stands on, widens at the next layout to hold the text's longest
  // word at its least size beside the margins that it leaves; it never narrows below the width it had at first.
  void SetWidensParent(bool widens);
  // A text too large for the node even at its least size is drawn shortened, its end replaced by an ellipsis, as a
  // long name in a list. Text() stays whole; ShownText() says what is drawn.
  void SetEllipsis(bool shortens);
  const std::string& ShownText() const;

  // Where the lines lie, in the node's coordinates, and whether they are too large for the node even when shrunk.
  Rect TextRect() const;
  bool Overflows() const { return Layout().Overflows(); }
  // The style's size, or what the text shrank to, in the node's coordinates.
  float FontSize() const { return Layout().FontSize(); }
  // The narrowest node that holds the text at its least size (see lw::LeastWidth).
  float LeastWidth() const { return lw::LeastWidth(text_, style_); }

  Rect Bounds() const override;

 private:
  void OnResized() override;
  void Arrange() override;
  void Draw(DrawList& list) override;

  Vec2 Box() const;
  const TextLayout& Layout() const;
  void InvalidateLayout();
  void WidenParent();
  void ShortenLayout() const;

  // What culling and drawing read every frame comes first.
  TextStyle style_;
  mutable std::optional<TextLayout> layout_;
  bool caretVisible_ = false;
  TextPaint paint_;
  std::string text_;
  std::string term_;
  Axes fit_;
  float maxWidth_ = TextLayout::Unbounded;
  bool widensParent_ = false;
  bool ellipsis_ = false;
  // What is drawn in place of the text, when it is shortened.
  mutable std::optional<std::string> shortened_;
  float parentBaseWidth_ = -1;
  mutable Vec2 layoutBox_;
};

}  // namespace lw
