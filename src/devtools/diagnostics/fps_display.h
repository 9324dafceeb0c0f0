#pragma once

#include <string>

#include "analytics/events/performance.h"
#include "engine/ui/label.h"
#include "engine/ui/view.h"

namespace lw {

// Shows each measurement of the frame rate.
class FPSDisplayView final : public View {
 public:
  void Inject(FPSService& service) {
    service.CurrentFramesPerSecond().Subscribe(*this, [this](int fps) { fpsText_.SetText(std::to_string(fps)); });
  }

 private:
  Label& fpsText_ = Child<Label>("Fps");
};

}  // namespace lw
