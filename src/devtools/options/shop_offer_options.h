#pragma once

#include "devtools/options_container.h"

namespace lw {

// The shop's offers; for now the first-purchase bonus.
class DebugOptionsShopOffersContainer final : public AbstractDebugOptionsContainer {
 public:
  DebugOptionsShopOffersContainer();
};

}  // namespace lw
