#pragma once

#include "engine/ui/button.h"
#include "engine/ui/command_binding.h"

namespace lw {

// The game's button, <VtlButton> in a template. It keeps apart the input that arrives while it is not interactable,
// so that a feature can say why nothing happens. A drag, hiding the button or a pause cancels the click.
// `BindTo(owner, command, button)` ties a command to it.
class VtlButton : public Button {
 public:
  Observable<Unit> OnClickAsObservable() const { return OnClick(); }
  Observable<Unit> OnPointerDownAsObservable() const { return On(ButtonEvent::Kind::Down, true); }
  Observable<Unit> OnPointerUpAsObservable() const { return On(ButtonEvent::Kind::Up, true); }

  Observable<Unit> OnClickNonInteractableAsObservable() const { return On(ButtonEvent::Kind::Click, false); }
  Observable<Unit> OnPointerDownNonInteractableAsObservable() const { return On(ButtonEvent::Kind::Down, false); }
  Observable<Unit> OnPointerUpNonInteractableAsObservable() const { return On(ButtonEvent::Kind::Up, false); }

  // For every click, whether the button was interactable.
  Observable<bool> OnClickInteractable() const;
};

using IButton = VtlButton;

}  // namespace lw
