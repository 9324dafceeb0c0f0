#pragma once

#include "devtools/options_container.h"

namespace lw {

// The daily deliveries: each to its last day, or collectable whatever its countdown says.
class DebugOptionsDailyDeliveryContainer final : public AbstractDebugOptionsContainer {
 public:
  DebugOptionsDailyDeliveryContainer();
};

// The shop's offers: the full-screen panel that steps through them, cards shown whatever their rules, the game-start
// interstitial at once, and the first-purchase bonus.
class DebugOptionsShopOffersContainer final : public AbstractDebugOptionsContainer {
 public:
  DebugOptionsShopOffersContainer();
};

}  // namespace lw
