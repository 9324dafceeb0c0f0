#pragma once

#include "engine/animation/animator.h"
#include "engine/ui/view.h"
#include "ui/input/input_events.h"

namespace lw {

// The ring that spreads where the player touches the mine or the map.
class MouseClickEffect final : public View {
 private:
  void Bind() override;
  void Update(float deltaSeconds) override;

  Animator& marker_ = Child<Animator>("Marker");
};

}  // namespace lw
