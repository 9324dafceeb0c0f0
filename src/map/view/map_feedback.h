#pragma once

#include "engine/container/inject.h"

namespace lw {

class IDisposer;
class IEventBus;
class IGenericFeedbackFactory;
struct MineSavegame;

// Celebrates a new mine, shortly after the player has first arrived there.
class MineUnlockedFeedbackController {
 public:
  LW_INJECT(MineUnlockedFeedbackController(MineSavegame& mine, IGenericFeedbackFactory& feedback, IDisposer& disposer));
};

}  // namespace lw
