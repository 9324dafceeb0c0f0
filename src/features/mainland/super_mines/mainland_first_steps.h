#pragma once

#include "engine/container/inject.h"

namespace lw {

class IFirstSteps;
class ISuperFeatureSavegamePersistence;

// A new player's first super mine: its start and its completion, as the mainland's record keeps them.
struct MainlandFirstSteps {
  LW_INJECT(MainlandFirstSteps(IFirstSteps& steps, ISuperFeatureSavegamePersistence& mainland));
};

}  // namespace lw
