#pragma once

#include "engine/container/inject.h"

namespace lw {

class IDisposer;
class IFirstSteps;
class IImpossibleIslandUnlockModel;
class IImpossibleMinesContainer;
class IKeyForgeTutorialModel;

// A new player's first steps on the island: its purchase, the first start of one of its mines, and in the forge the
// first key forged and collected.
class ImpossibleIslandFirstSteps {
 public:
  LW_INJECT(ImpossibleIslandFirstSteps(IFirstSteps& steps, const IImpossibleIslandUnlockModel& island,
                                       const IImpossibleMinesContainer& mines, const IKeyForgeTutorialModel& keyForge,
                                       IDisposer& disposer));

 private:
  void WatchIsland(const IImpossibleIslandUnlockModel& island, const IImpossibleMinesContainer& mines);
  // The forge's tutorial steps, which never go back, tell the first key forged and collected.
  void WatchKeyForge(const IKeyForgeTutorialModel& keyForge);

  IFirstSteps& steps_;
  IDisposer& disposer_;
};

}  // namespace lw
