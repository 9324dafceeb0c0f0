#pragma once

#include "engine/container/inject.h"

namespace lw {

class IDisposer;
class IMainlandSystemStateModel;
class IRemoteCustomAttributeModel;

// Records the highest unlocked super mine when the game scene is built, and each new one: its custom attribute follows
// the mainland's progress.
class HighestUnlockedMainlandMineRemoteCustomAttributeModel {
 public:
  LW_INJECT(HighestUnlockedMainlandMineRemoteCustomAttributeModel(IRemoteCustomAttributeModel& attributes,
                                                                  IMainlandSystemStateModel& superMines,
                                                                  IDisposer& disposer));
};

}  // namespace lw
