#pragma once

#include <string>

#include "engine/ui/label.h"
#include "engine/ui/view.h"

namespace lw {

// A row with a clock and the time that is left beside it. The clock itself comes from IUiClockPool, placed under
// ClockParent, so that the pool can tick it.
class CountdownView final : public View {
 public:
  Node& ClockParent = Child("ClockParent");

  void SetRemainingTime(std::string text) { remainingTime_.SetText(std::move(text)); }
  void SetVisible(bool visible) { SetActive(visible); }

 private:
  Label& remainingTime_ = Child<Label>("RemainingTime");
};

}  // namespace lw
