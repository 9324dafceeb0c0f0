/*
 * Narrows the button's event stream to clicks and maps each to its interactable flag.
 */
#include "ui/widgets/vtl_button.h"

namespace lw {

Observable<bool> VtlButton::OnClickInteractable() const {
  return Events()
      .Where([](const ButtonEvent& event) { return event.What == ButtonEvent::Kind::Click; })
      .Select([](const ButtonEvent& event) { return event.Interactable; });
}

}  // namespace lw
