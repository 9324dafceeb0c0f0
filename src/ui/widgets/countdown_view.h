#pragma once

#include <string>
#include <string_view>

#include "engine/ui/label.h"
#include "engine/ui/view.h"

namespace lw {

// A clock and, beside it, the time that is left. The clock itself comes from IUiClockPool, placed under ClockParent,
// so that the pool can tick it. The label is "RemainingTime" unless the template names it otherwise.
class CountdownView final : public View {
 public:
  explicit CountdownView(std::string_view label = "RemainingTime") : remainingTime_(Child<Label>(label)) {}

  Node& ClockParent = Child("ClockParent");

  void SetRemainingTime(std::string text) { remainingTime_.SetText(std::move(text)); }
  void SetVisible(bool visible) { SetActive(visible); }

 private:
  Label& remainingTime_;
};

}  // namespace lw
