#pragma once

#include "engine/ui/image.h"
#include "engine/ui/view.h"
#include "ui/widgets/vtl_button.h"

namespace lw {

// A round button of the HUD, as the template part "parts/round_button" makes it: the button and its icon.
class RoundButtonView final : public View {
 public:
  VtlButton& Button = Child<VtlButton>("");
  Image& Icon = Child<Image>("Icon");
};

}  // namespace lw
