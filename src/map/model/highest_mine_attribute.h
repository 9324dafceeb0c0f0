/*
 * Keeps a remote attribute in step with the selected savegame, using references to the unlock
 * streams, the savegame service and the attribute model.
 */
#pragma once

#include "engine/container/inject.h"
#include "engine/core/disposable.h"

namespace lw {

class IMineUnlockProvider;
class IRemoteCustomAttributeModel;
class ISelectedSavegameService;

// Records the highest normal mine at start and after each unlock.
class HighestUnlockedMineRemoteCustomAttributeService final : public Implements<IInitializable> {
 public:
  // Only stores the references; nothing is sent or followed before Initialize runs.
  LW_INJECT(HighestUnlockedMineRemoteCustomAttributeService(IRemoteCustomAttributeModel& attributes,
                                                            IMineUnlockProvider& unlocks,
                                                            ISelectedSavegameService& selected, IDisposer& disposer))
      : attributes_(attributes), unlocks_(unlocks), selected_(selected), disposer_(disposer) {}

  void Initialize() override;

 private:
  IRemoteCustomAttributeModel& attributes_;
  IMineUnlockProvider& unlocks_;
  ISelectedSavegameService& selected_;
  // Ends the subscription that Initialize makes.
  IDisposer& disposer_;
};

}  // namespace lw
