/*
 * Shapes text on demand and draws it, and can size its node or widen the parent to suit. Layout()
 * is the one place that fills the cache of shaped text, its box and any shortened form; changes to
 * text, style or limits empty it through InvalidateLayout, while changes of paint only ask for a
 * new drawing. Terms go through one process-wide lookup, and replacing it refreshes the labels in
 * the stage's scenes.
 */
#include "engine/ui/label.h"

#include <algorithm>

#include "engine/core/change.h"
#include "engine/core/engine_log.h"
#include "engine/core/process_wide.h"
#include "engine/core/strings.h"
#include "engine/render/draw_list.h"
#include "engine/scene/stage.h"

namespace lw {
namespace {

struct TermLookup {
  Callback<std::string(const std::string&)> Find;
};

// A "{0}" left in a text is a value that its caller did not pass, or a translation that names one it was not given.
bool HoldsUnfilledPlaceholder(std::string_view text) {
  for (std::size_t open = text.find('{'); open != std::string_view::npos; open = text.find('{', open + 1)) {
    // Only digits between braces count, so "{}" and "{name}" pass. In "{{0}" the first brace fails
    // and the search from the second finds the placeholder.
    std::size_t end = open + 1;
    while (end < text.size() && text[end] >= '0' && text[end] <= '9') ++end;
    if (end > open + 1 && end < text.size() && text[end] == '}') return true;
  }
  return false;
}

}  // namespace

void Label::SetText(std::string text) {
  // Comes before the comparison, so that a plain text ends the term even when it reads the same.
  term_.clear();
  if (!ChangeTo(text_, std::move(text))) return;
  InvalidateLayout();
  if (HoldsUnfilledPlaceholder(text_)) EngineLog::Error("A label shows an unfilled placeholder: \"" + text_ + "\"");
}

void Label::SetTerm(std::string key) {
  const auto& find = ProcessWide<TermLookup>().Find;
  SetText(find ? find(key) : key);
  // Must follow SetText, which clears the term.
  term_ = std::move(key);
}

void Label::SetTermLookup(Callback<std::string(const std::string&)> lookup) {
  ProcessWide<TermLookup>().Find = std::move(lookup);
  for (const Node* scene : Stage::Get().Scenes()) {
    for (Label* label : scene->GetAllInChildren<Label>()) {
      if (!label->term_.empty()) label->SetTerm(label->term_);
      // Labels without a term, or whose text came out the same, still need shaping anew for the
      // fonts.
      label->InvalidateLayout();
    }
  }
}

void Label::SetStyle(const TextStyle& style) {
  if (!ChangeTo(style_, style)) return;
  InvalidateLayout();
  // Bounds() depends on the style's size.
  InvalidateBounds();
}

void Label::SetOutline(float width, Color color) {
  paint_.OutlineWidth = width;
  paint_.OutlineColor = color;
  InvalidateDrawing();
}

void Label::SetGradientBottom(std::optional<Color> bottom) {
  paint_.TintBottom = bottom;
  InvalidateDrawing();
}

void Label::SetShadow(Vec2 offset, Color color) {
  paint_.ShadowOffset = offset;
  paint_.ShadowColor = color;
  InvalidateDrawing();
}

void Label::SetCaretVisible(bool visible) {
  caretVisible_ = visible;
  InvalidateDrawing();
}

void Label::SetFit(Axes fit, float maxWidth) {
  fit_ = fit;
  maxWidth_ = maxWidth;
  InvalidateLayout();
}

void Label::SetWidensParent(bool widens) {
  widensParent_ = widens;
  RequestArrange();
}

void Label::SetEllipsis(bool shortens) {
  ellipsis_ = shortens;
  InvalidateLayout();
}

const std::string& Label::ShownText() const {
  // Shaping decides whether there is a shortened text, so it has to run first.
  Layout();
  return shortened_ ? *shortened_ : text_;
}

Rect Label::TextRect() const {
  return Layout().Bounds(GetNode().LocalRect());
}

// Allowing a line's worth of overflow spares culling from shaping the text.
Rect Label::Bounds() const {
  const Rect rect = GetNode().LocalRect();
  const Vec2 slack{style_.Size, style_.Size};
  return {rect.Min - slack, rect.Max + slack};
}

void Label::OnResized() {
  // When both axes fit, the box does not depend on the node's size, so the label's own sizing in
  // Arrange does not throw the shaped text away.
  if (Box() != layoutBox_) layout_.reset();
  if (fit_.X || fit_.Y) RequestArrange();
}

void Label::Arrange() {
  const Vec2 text = Layout().Size();
  const Vec2 size = GetNode().Size();
  const Axes fit = LayoutGroup::AllowedFit(GetNode(), fit_);
  GetNode().SetSize({fit.X ? text.X : size.X, fit.Y ? text.Y : size.Y});
  // Last, because the margins are measured from the label's new width.
  if (widensParent_) WidenParent();
}

void Label::WidenParent() {
  Node* parent = GetNode().Parent();
  if (!parent) return;
  if (parentBaseWidth_ < 0) parentBaseWidth_ = parent->Size().X;
  // A parent of 200 around a label of 160 leaves margins of 40; a least width of 190 then asks for
  // 230, and one of 100 goes back to the base of 200.
  const float margins = parent->Size().X - GetNode().Size().X;
  parent->SetWidth(std::max(parentBaseWidth_, LeastWidth() + margins));
}

void Label::Draw(DrawList& list) {
  if (text_.empty() && !caretVisible_) return;
  paint_.Tint = GetColor();
  Layout().Draw(list, GetNode().LocalRect(), paint_);
  if (caretVisible_) list.FillRect(Layout().EndCaret(GetNode().LocalRect()), GetColor());
}

Vec2 Label::Box() const {
  const Vec2 size = GetNode().Size();
  const Axes fit = LayoutGroup::AllowedFit(GetNode(), fit_);
  // A fitted axis is bounded by its limit instead of the node's size, which is itself to come from
  // the text.
  return {fit.X ? maxWidth_ : size.X, fit.Y ? TextLayout::Unbounded : size.Y};
}

const TextLayout& Label::Layout() const {
  if (!layout_) {
    layoutBox_ = Box();
    shortened_.reset();
    layout_.emplace(text_, style_, layoutBox_);
    if (ellipsis_ && layout_->Overflows()) ShortenLayout();
  }
  return *layout_;
}

// The most characters that fit before the ellipsis, by halves: a name is short, and each try shapes it once.
void Label::ShortenLayout() const {
  const auto shortened = [this](int characters) {
    return std::string(Trim(FirstCharacters(text_, characters))) + "\u2026";
  };
  int fits = 0;
  // The whole text is known to overflow, so the answer lies below its count. With 8 characters of
  // which 5 fit, the tries are 4, 6 and 5, and the loop ends at 5 and 6.
  int overflows = CharacterCount(text_);
  while (overflows - fits > 1) {
    const int middle = (fits + overflows) / 2;
    const bool doesFit = !TextLayout(shortened(middle), style_, layoutBox_).Overflows();
    (doesFit ? fits : overflows) = middle;
  }
  // If not even one character fits, this is the ellipsis alone.
  shortened_ = shortened(fits);
  layout_.emplace(*shortened_, style_, layoutBox_);
}

void Label::InvalidateLayout() {
  layout_.reset();
  InvalidateDrawing();
  if (fit_.X || fit_.Y || widensParent_) RequestArrange();
}

}  // namespace lw
