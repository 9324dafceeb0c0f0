#pragma once

#include "devtools/options_container.h"

namespace lw {

// Opens any offer in any of its panels, as the offers that ask for them would: the full-screen panel, or the
// interstitial of a kind.
class DebugOptionsOfferPanelsContainer final : public AbstractDebugOptionsContainer {
 public:
  DebugOptionsOfferPanelsContainer();

 private:
  int offerId_ = 0;
};

}  // namespace lw
