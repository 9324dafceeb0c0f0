#pragma once

#include <string>
#include <string_view>

#include "engine/ui/label.h"
#include "engine/ui/view.h"

namespace lw {

// A clock and, beside it, the time that is left. The clock itself comes from IUiClockPool, placed under ClockParent,
// so that the pool can tick it. The label is "RemainingTime" unless the template names it otherwise. A template may
// also hold a still clock, which stands in while nothing counts down.
class CountdownView final : public View {
 public:
  explicit CountdownView(std::string_view label = "RemainingTime", std::string_view stillClock = {})
      : remainingTime_(Child<Label>(label)), stillClock_(stillClock.empty() ? nullptr : &Child(stillClock)) {}

  Node& ClockParent = Child("ClockParent");

  void SetRemainingTime(std::string text) { remainingTime_.SetText(std::move(text)); }
  void SetVisible(bool visible) { SetActive(visible); }
  void SetStillClockVisible(bool visible) {
    if (stillClock_) stillClock_->SetActive(visible);
  }

 private:
  Label& remainingTime_;
  Node* stillClock_;
};

}  // namespace lw
