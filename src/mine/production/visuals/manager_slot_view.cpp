/*
 * Finds the slot's button, outline, manager node and arrow by name in the template when it is
 * built, and passes on the button's clicks.
 */
#include "mine/production/visuals/manager_slot_view.h"

#include "engine/ui/button.h"

namespace lw {

ManagerSlotView::ManagerSlotView()
    : button_(Child<Button>("ManagerButton")),
      empty_(Child("Empty")),
      managerPosition_(Child("ManagerPosition")),
      tutorialArrow_(Child("ManagerArrow")) {}

Observable<Unit> ManagerSlotView::OnClick() const {
  return button_.OnClick();
}

void ManagerSlotView::SetManagerButtonVisible(bool visible) {
  button_.GetNode().SetActive(visible);
}

}  // namespace lw
