#pragma once

#include <string_view>

#include "engine/ui/label.h"
#include "engine/ui/view.h"
#include "ui/widgets/vtl_button.h"

namespace lw {

// A button with the label that says what it does or what it costs: "Caption", as the templates' price and icon
// buttons name it, or the name a template gives it. Attached to the button's own node:
//
//   CaptionedButton& Claim = Attach<CaptionedButton>("Buttons/Claim");
//   CaptionedButton& SpinAgain = Attach<CaptionedButton>("Buttons/SpinAgain", "Price");
class CaptionedButton final : public View {
 public:
  explicit CaptionedButton(std::string_view label = "Caption") : Caption(Child<Label>(label)) {}

  VtlButton& Button = Child<VtlButton>("");
  Label& Caption;
};

}  // namespace lw
