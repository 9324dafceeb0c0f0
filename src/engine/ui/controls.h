#pragma once

#include <string>
#include <string_view>

#include "engine/reactive/subject.h"
#include "engine/ui/button.h"

namespace lw {

class Label;

// A button that every click switches on or off. It shows its descendant "On" or "Off", where it has them.
class Toggle final : public Button {
 public:
  explicit Toggle(bool on = false);

  ReadOnlyProperty<bool> IsOn() const { return on_; }
  void SetOn(bool on) { on_.Set(on); }

 private:
  ReactiveProperty<bool> on_;
};

// A horizontal slider. Where it has them, it fills its descendant image "Fill" and moves "Handle" across its parent.
class Slider final : public PointerTarget {
 public:
  Slider();

  ReadOnlyProperty<float> Value() const { return value_; }
  // The value is kept within the range, which starts as 0 to 1, and on a multiple of the step unless that is 0.
  void SetValue(float value);
  void SetRange(float min, float max, float step = 0);
  // A slider that is not interactable only shows its value.
  void SetInteractable(bool interactable) { interactable_ = interactable; }

 private:
  Axes DragAxes() const override { return {interactable_, false}; }
  void OnPointerDown(const PointerEvent& event) override { OnDrag(event); }
  void OnDrag(const PointerEvent& event) override;
  void ShowValue() const;

  ReactiveProperty<float> value_{0};
  float min_ = 0;
  float max_ = 1;
  float step_ = 0;
  bool interactable_ = true;
};

// One line of typed text, shown in the descendant label "Text"; "Placeholder", if any, shows while it is empty.
// A click gives it the keyboard, and a press elsewhere takes that away.
class TextField final : public Button {
 public:
  explicit TextField(int maxLength);

  ReadOnlyProperty<std::string> Text() const { return text_; }
  void SetText(std::string_view text);

  // The field that has the keyboard, or null; and the keys for it.
  static TextField* Focused();
  void Focus();
  void Type(std::string_view text);
  void Backspace();
  void Unfocus();
  // The field has lost the keyboard: Enter, a press elsewhere, or the field went away.
  Observable<Unit> EditingEnded() const { return editingEnded_; }

 private:
  void Update(float deltaSeconds) override;
  void OnDisable() override;

  Label& label_;
  int maxLength_;
  ReactiveProperty<std::string> text_;
  Subject<Unit> editingEnded_;
};

}  // namespace lw
