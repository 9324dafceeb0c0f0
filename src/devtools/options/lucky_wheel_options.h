#pragma once

#include "devtools/options_container.h"

namespace lw {

// The lucky wheel: ignore the server's windows, move the window of one stored wheel to five seconds before its start
// or its end, and read or set the current wheel's count of spins.
class DebugOptionsLuckyWheelContainer final : public AbstractDebugOptionsContainer {
 public:
  DebugOptionsLuckyWheelContainer();

 private:
  // Goes to the next stored wheel for a larger value, else to the one before, round the list.
  void StepLuckyWheel(int value);
  void SetTimers(double secondsToStart, double secondsToEnd) const;

  int luckyWheelId_ = 1;
};

}  // namespace lw
