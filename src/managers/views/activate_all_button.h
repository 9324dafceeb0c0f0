#pragma once

#include "engine/ui/label.h"
#include "engine/ui/view.h"
#include "framework/lifetime/base_classes.h"
#include "ui/widgets/vtl_button.h"

namespace lw {

class ActivateAllManagerModel;

// The HUD's button that fires all ready effects, with their number on it.
class ActivateAllManagersView final : public View {
 public:
  VtlButton& ActivateButton = Child<VtlButton>("");

  void SetReadyCount(int count);

 private:
  Node& badge_ = Child("Badge");
  Label& count_ = Child<Label>("Count");
};

// Shows the button while any manager is at work.
class ActivateAllManagersController final : public AbstractController {
 public:
  LW_INJECT(ActivateAllManagersController(ActivateAllManagersView& view, ActivateAllManagerModel& model));
};

}  // namespace lw
