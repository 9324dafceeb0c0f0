#pragma once

#include "devtools/options_container.h"

namespace lw {

// The lucky draw: ignore the server's windows, and move the window of one stored draw to five seconds before its start
// or its end; open the current draw's panel.
class DebugOptionsLuckyDrawContainer final : public AbstractDebugOptionsContainer {
 public:
  DebugOptionsLuckyDrawContainer();

 private:
  void SetTimers(double secondsToStart, double secondsToEnd) const;

  // No draw until one is chosen.
  int luckyDrawId_ = 0;
};

}  // namespace lw
