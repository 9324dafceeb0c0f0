#pragma once

#include "devtools/options_container.h"

namespace lw {

// The shop's offers: the mystery calendars' day, the daily deals' draw, the mystery rewards' pity, the full-screen
// panel that steps through the offers, cards shown whatever their rules, the game-start interstitial at once, and the
// first-purchase bonus. The values live for the run.
class DebugOptionsShopOffersContainer final : public AbstractDebugOptionsContainer {
 public:
  DebugOptionsShopOffersContainer();

 private:
  // Every calendar takes the chosen day as today, or the date again.
  void SendCheatData() const;

  bool calendarCheatsEnabled_ = false;
  int currentCalendarDay_ = 0;
  bool testPityMechanic_ = false;
};

}  // namespace lw
