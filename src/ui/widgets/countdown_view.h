#pragma once

#include <string_view>

#include "engine/ui/label.h"
#include "engine/ui/view.h"

namespace lw {

// A countdown: the place where the clock pool puts its ticking clock ("ClockParent"), the time left beside it ("Text",
// or the name a template gives that label), and, where the template has one, a still clock that stands in while
// nothing counts down.
//
//   CountdownView& Timer = Attach<CountdownView>("Timer");
//   CountdownView& Countdown = Attach<CountdownView>("Clock", "TimeLeft", "StaticClock");
class CountdownView final : public View {
 public:
  explicit CountdownView(std::string_view text = "Text", std::string_view stillClock = {})
      : Text(Child<Label>(text)), stillClock_(stillClock.empty() ? nullptr : &Child(stillClock)) {}

  Node& ClockParent = Child("ClockParent");
  Label& Text;

  void SetStillClockVisible(bool visible) {
    if (stillClock_) stillClock_->SetActive(visible);
  }

 private:
  Node* stillClock_;
};

}  // namespace lw
