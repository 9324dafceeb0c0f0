#pragma once

#include "engine/reactive/observable.h"
#include "engine/ui/view.h"

namespace lw {

class Button;

// Where an area's manager stands: an outline while the place is empty, the button that opens the manager panel, and
// the arrow that asks for the first hire. Its template is "production/manager_slot", with the origin at the feet.
class ManagerSlotView final : public View {
 public:
  ManagerSlotView();

  Observable<Unit> OnClick() const;
  // The manager's own view goes under this node, in front of the button.
  Node& ManagerPosition() const { return managerPosition_; }

  void SetHasManagerAssigned(bool assigned) { empty_.SetActive(!assigned); }
  // The outline shows only together with the button.
  void SetManagerButtonVisible(bool visible);
  void SetTutorialArrowVisible(bool visible) { tutorialArrow_.SetActive(visible); }

 private:
  Button& button_;
  Node& empty_;
  Node& managerPosition_;
  Node& tutorialArrow_;
};

}  // namespace lw
