/*
 * Turns pointer calls into a stream of events; two flags decide whether an Up is still owed and
 * whether a click counts.
 */
#include "engine/ui/button.h"

#include <utility>

namespace lw {

Observable<Unit> Button::On(ButtonEvent::Kind kind, bool interactable) const {
  return events_
      .Where([=](const ButtonEvent& event) { return event.What == kind && event.Interactable == interactable; })
      .Select([] { return Unit{}; });
}

bool Button::IsPointerInside() const {
  return Pointer::HitTest(Pointer::Get().Position()) == this;
}

void Button::CancelPress() {
  cancelled_ = true;
  EndPress();
}

void Button::OnPointerDown(const PointerEvent&) {
  pressed_ = true;
  cancelled_ = false;
  Report(ButtonEvent::Kind::Down);
}

void Button::OnPointerUp(const PointerEvent&) {
  EndPress();
}

void Button::OnPointerClick(const PointerEvent&) {
  if (!cancelled_) Report(ButtonEvent::Kind::Click);
}

// The flag is cleared before the report, so a pointer up that follows CancelPress, or a handler of
// Up that cancels again, adds no second Up.
void Button::EndPress() {
  if (std::exchange(pressed_, false)) Report(ButtonEvent::Kind::Up);
}

}  // namespace lw
