#pragma once

#include <string>
#include <vector>

#include "devtools/options_container.h"

namespace lw {

class IIapOffer;

// The shop's offers: the mystery calendars' day, the daily deals' draw, the mystery rewards' pity, the full-screen
// panel that steps through the offers, cards shown whatever their rules, the game-start interstitial at once, the
// super manager offer shown and its phases, a mainland gems offer made current, and the first-purchase bonus. The
// values live for the run.
class DebugOptionsShopOffersContainer final : public AbstractDebugOptionsContainer {
 public:
  DebugOptionsShopOffersContainer();

 private:
  // Every calendar takes the chosen day as today, or the date again.
  void SendCheatData() const;
  // The super manager offers that the shop can sell, in its order; empty outside a game.
  static std::vector<IIapOffer*> SuperManagerOffers();
  IIapOffer* SelectedSuperManagerOffer() const;
  // A value above the shown id steps forward, one below it back, wrapping at both ends.
  void StepSuperManagerOffer(int shownId);
  std::string SelectedSuperManagerName() const;
  void UnlockSelectedSuperManagerOffer() const;
  // The gems offer of the chosen id; null when the shop has none.
  IIapOffer* ChosenGemOffer() const;

  bool calendarCheatsEnabled_ = false;
  int currentCalendarDay_ = 0;
  bool testPityMechanic_ = false;
  int superManagerOfferIndex_ = 0;
  int mainlandGemOfferId_ = -70000;  // the n-th gems offer is -70000 - n
};

}  // namespace lw
