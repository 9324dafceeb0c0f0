#pragma once

#include "devtools/options_container.h"

namespace lw {

// The daily deliveries, the daily reward calendar, the super cash reduction test that changes its items, and the
// reward chances panel.
class DebugOptionsDailyFeaturesContainer final : public AbstractDebugOptionsContainer {
 public:
  DebugOptionsDailyFeaturesContainer();

 private:
  // A table of every boost, by strength, for the reward chances panel until a draw of the game opens it.
  static void ShowBoostChances();

  bool dailyRewardDebug_ = false;
};

}  // namespace lw
