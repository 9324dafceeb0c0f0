#pragma once

#include "engine/container/inject.h"
#include "features/events/events_interfaces.h"
#include "savegame/model/mine_records.h"

namespace lw {

class ICorridorManagementService;
class IDisposer;
class IMineIdentifierData;
class ISelectedSavegameService;

// Event mines open once the first mine has a fifth shaft, or has been prestiged.
struct EventMinesState {
  static constexpr int UnlockShaftLevel = 5;

  // False without a record of the first mine.
  static bool EventMinesAreUnlocked(const IMineIdentifierData& mines, const RecordList<MineSavegame>& records);
  static bool EventMinesAreUnlocked(const MineSavegame& firstMine);
};

// The rule as a value: it opens as soon as the fifth shaft of the first mine is built, while the player is there.
class EventMinesStateService final : public Implements<IEventMinesStateService> {
 public:
  LW_INJECT(EventMinesStateService(const IMineIdentifierData& mines, RecordList<MineSavegame>& records,
                                   ISelectedSavegameService& selected, ICorridorManagementService& corridors,
                                   IDisposer& disposer));

  ReadOnlyProperty<bool> EventMinesAreUnlocked() const override { return unlocked_; }

 private:
  ReactiveProperty<bool> unlocked_;
};

}  // namespace lw
