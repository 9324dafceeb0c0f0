#pragma once

#include "engine/animation/animator.h"
#include "engine/ui/view.h"

namespace lw {

// Hides the tap marker while a feature's own animation runs, and shows it again.
struct ChangeMouseClickVisibility {
  bool Visible = true;
};

// The ring that spreads where the player touches the mine or the map.
class MouseClickEffect final : public View {
 private:
  void Bind() override;
  void Update(float deltaSeconds) override;

  Animator& marker_ = Child<Animator>("Marker");
};

}  // namespace lw
