#pragma once

#include "engine/ui/label.h"
#include "engine/ui/view.h"
#include "ui/widgets/vtl_button.h"

namespace lw {

// The super cash held, under a game's rewards, with the button to the shop beside it.
class SuperCashBalanceView final : public View {
 public:
  Label& Amount = Child<Label>("Amount");
  VtlButton& ShopButton = Child<VtlButton>("ShopButton");
};

}  // namespace lw
