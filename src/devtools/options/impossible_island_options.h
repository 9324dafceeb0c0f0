#pragma once

#include "devtools/options_container.h"
#include "engine/container/inject.h"

namespace lw {

// The island: the run being played completed at once, as if its objective had been met, so that its end and rewards
// can be seen without playing it through.
class DebugOptionsImpossibleIslandContainer final : public AbstractDebugOptionsContainer {
 public:
  LW_INJECT(DebugOptionsImpossibleIslandContainer());
};

}  // namespace lw
