#pragma once

#include "engine/reactive/property.h"
#include "engine/reactive/subject.h"
#include "engine/ui/pointer.h"

namespace lw {

struct ButtonEvent {
  enum class Kind { Down, Up, Click };

  Kind What = Kind::Down;
  // Whether the button was interactable at that moment.
  bool Interactable = true;
};

// Reports presses and clicks, also while it is not interactable, and has no look of its own. Every Down is followed by
// exactly one Up, even when the button is hidden or destroyed in between. A press that became a drag gives no click.
class Button : public PointerTarget {
 public:
  bool Interactable() const { return interactable_.Value(); }
  void SetInteractable(bool interactable) { interactable_.Set(interactable); }
  ReadOnlyProperty<bool> IsInteractable() const { return interactable_; }

  // The clicks made while interactable; everything; and the events of one kind made in one state.
  Observable<Unit> OnClick() const { return On(ButtonEvent::Kind::Click, true); }
  Observable<ButtonEvent> Events() const { return events_; }
  Observable<Unit> On(ButtonEvent::Kind kind, bool interactable) const;

  // For press-and-hold behaviour.
  bool IsPointerInside() const;
  // Ends a press with its Up and no click.
  void CancelPress();

 protected:
  // A subclass that overrides these calls them too.
  void OnPointerDown(const PointerEvent&) override;
  void OnPointerUp(const PointerEvent&) override;
  void OnPointerClick(const PointerEvent&) override;
  void OnDisable() override { CancelPress(); }

 private:
  void EndPress();
  void Report(ButtonEvent::Kind kind) const { events_.OnNext({kind, Interactable()}); }

  ReactiveProperty<bool> interactable_{true};
  Subject<ButtonEvent> events_;
  bool pressed_ = false;
  bool cancelled_ = false;
};

}  // namespace lw
