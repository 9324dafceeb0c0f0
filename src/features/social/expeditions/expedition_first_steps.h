#pragma once

#include "engine/container/inject.h"

namespace lw {

class IEventBus;
class IFirstSteps;
class ITutorialModel;

// A new player's first steps with the expeditions: the selection first opened, the tutorial's ticket started and its
// rewards collected.
struct ExpeditionFirstSteps {
  LW_INJECT(ExpeditionFirstSteps(IFirstSteps& steps, ITutorialModel& tutorial, IEventBus& bus));
};

}  // namespace lw
