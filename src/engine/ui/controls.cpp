/*
 * Holds the state of a toggle, a slider and a text field in reactive properties, whose
 * subscriptions redraw the parts, so a change from code and one from the pointer take the same
 * path. One process-wide handle names the field that has the keyboard; Focus and Unfocus move it
 * and switch that field's updates.
 */
#include "engine/ui/controls.h"

#include <algorithm>
#include <cmath>

#include "engine/core/errors.h"
#include "engine/core/frame_loop.h"
#include "engine/core/process_wide.h"
#include "engine/core/strings.h"
#include "engine/ui/image.h"
#include "engine/ui/label.h"

namespace lw {
namespace {

struct KeyboardFocus {
  Handle<TextField> Field;
};

void ShowDescendant(const Node& node, std::string_view name, bool shown) {
  if (Node* descendant = node.Find(name)) descendant->SetActive(shown);
}

Label& TextLabelOf(const Node& field) {
  const Node* node = field.Find("Text");
  if (!node || !node->Get<Label>()) throw ArgumentError("The text field " + field.Path() + " needs a label 'Text'");
  return *node->Get<Label>();
}

}  // namespace

Toggle::Toggle(bool on) : on_(on) {
  OnClick().Subscribe(*this, [this] { SetOn(!on_.Value()); });
  on_.Subscribe(*this, [this](bool isOn) {
    ShowDescendant(GetNode(), "On", isOn);
    ShowDescendant(GetNode(), "Off", !isOn);
  });
}

Slider::Slider() {
  value_.Subscribe(*this, [this] { ShowValue(); });
}

void Slider::SetValue(float value) {
  // Steps count from the minimum, not from zero: with a range of 1 to 9 and a step of 2, 4.2 is
  // 1.6 steps up, which rounds to 2 and gives 5.
  if (step_ > 0) value = min_ + std::nearbyint((value - min_) / step_) * step_;
  value_.Set(std::clamp(value, min_, max_));
}

void Slider::SetRange(float min, float max, float step) {
  min_ = min;
  max_ = std::max(min, max);
  step_ = step;
  SetValue(value_.Value());
  // The share depends on the range too: a value of 5 stays 5 when 0 to 10 becomes 0 to 20, but its
  // share falls from 0.5 to 0.25.
  ShowValue();
}

void Slider::OnDrag(const PointerEvent& event) {
  const Rect track = GetNode().LocalRect();
  if (!interactable_ || track.IsEmpty()) return;
  SetValue(std::lerp(min_, max_, (GetNode().ScreenToLocal(event.Position).X - track.Min.X) / track.Width()));
}

void Slider::ShowValue() const {
  const float share = max_ > min_ ? (value_.Value() - min_) / (max_ - min_) : 0;
  if (const Node* fill = GetNode().Find("Fill"); fill && fill->Get<Image>()) fill->Get<Image>()->SetFill(share);
  if (Node* handle = GetNode().Find("Handle")) handle->SetAnchors({share, 0.5f}, {share, 0.5f});
}

TextField::TextField(int maxLength) : label_(TextLabelOf(GetNode())), maxLength_(maxLength) {
  TextStyle style = label_.Style();
  style.RichText = style.Wrap = false;
  label_.SetStyle(style);
  OnClick().Subscribe(*this, [this] { Focus(); });
  text_.Subscribe(*this, [this](const std::string& text) {
    label_.SetText(text);
    ShowDescendant(GetNode(), "Placeholder", text.empty());
  });
}

void TextField::SetText(std::string_view text) {
  std::string line(text);
  // The byte is unsigned so that those of multi-byte characters, 128 and above, do not compare as
  // negative and get erased.
  std::erase_if(line, [](unsigned char byte) { return byte < ' '; });
  text_.Set(std::string(FirstCharacters(line, maxLength_)));
}

TextField* TextField::Focused() {
  return ProcessWide<KeyboardFocus>().Field.Get();
}

void TextField::Focus() {
  // The former holder lets go first: Unfocus reports the end of editing only while the handle
  // still names that field.
  if (TextField* other = Focused()) other->Unfocus();
  ProcessWide<KeyboardFocus>().Field = this;
  SetUpdating(true);
}

void TextField::Type(std::string_view text) {
  SetText(text_.Value() + std::string(text));
}

void TextField::Backspace() {
  SetText(FirstCharacters(text_.Value(), std::max(CharacterCount(text_.Value()) - 1, 0)));
}

void TextField::Update(float) {
  label_.SetCaretVisible(std::fmod(FrameLoop::UnscaledTime(), 1.0) < 0.6);
  if (!Interactable() || (Pointer::Get().WentDown() && !IsPointerInside())) Unfocus();
}

void TextField::OnDisable() {
  Button::OnDisable();
  Unfocus();
}

void TextField::Unfocus() {
  const bool wasFocused = Focused() == this;
  if (wasFocused) ProcessWide<KeyboardFocus>().Field = nullptr;
  label_.SetCaretVisible(false);
  SetUpdating(false);
  // Sent last, so a handler finds the keyboard free and can focus another field.
  if (wasFocused) editingEnded_.OnNext();
}

}  // namespace lw
