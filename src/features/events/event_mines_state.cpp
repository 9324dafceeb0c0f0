/*
 * Decides whether event mines are open, once from the stored records and then live while the
 * player is in the first mine. The static rules answer for a list or for one record; the service
 * seeds its value with them at construction. After that it combines the selected mine with the
 * corridor count and only ever turns the value on.
 */
#include "features/events/event_mines_state.h"

#include <algorithm>

#include "domain/mine_identifier.h"
#include "mine/production/corridor/corridor_registry.h"
#include "savegame/model/selected_savegame_service.h"

namespace lw {

bool EventMinesState::EventMinesAreUnlocked(const IMineIdentifierData& mines, const RecordList<MineSavegame>& records) {
  const auto first =
      std::ranges::find_if(records, [&](const auto& mine) { return mines.IsCoalMine(mine->MineNumber); });
  // An empty list or one without a match gives false here, before the iterator is dereferenced.
  return first != records.end() && EventMinesAreUnlocked(**first);
}

bool EventMinesState::EventMinesAreUnlocked(const MineSavegame& firstMine) {
  return firstMine.HasPrestige() || firstMine.HasReachedShaftLevel(UnlockShaftLevel);
}

EventMinesStateService::EventMinesStateService(const IMineIdentifierData& mines, RecordList<MineSavegame>& records,
                                               ISelectedSavegameService& selected,
                                               ICorridorManagementService& corridors, IDisposer& disposer)
    : unlocked_(EventMinesState::EventMinesAreUnlocked(mines, records)) {
  const auto firstMineStillClosed = [](const std::shared_ptr<MineSavegame>& mine) {
    return mine && mine->MineNumber == IMineIdentifierData::CoalMineId &&
           !EventMinesState::EventMinesAreUnlocked(*mine);
  };
  // The filter holds back other mines, so after a switch the last first-mine record stays paired
  // with the newly selected mine's corridor count.
  CombineLatest(selected.SelectedMineRx().Where(firstMineStillClosed), corridors.CorridorCountRx(),
                [](const std::shared_ptr<MineSavegame>& mine, int shafts) {
                  // The live count covers a fifth shaft just built; the record test also covers
                  // prestige.
                  return shafts >= EventMinesState::UnlockShaftLevel || EventMinesState::EventMinesAreUnlocked(*mine);
                })
      .Subscribe(disposer, [this, &selected](bool open) {
        // Another mine's shafts say nothing of the first mine's.
        const std::shared_ptr<MineSavegame>& now = selected.SelectedMineRx().Value();
        if (open && now && now->MineNumber == IMineIdentifierData::CoalMineId) unlocked_.Set(true);
      });
}

}  // namespace lw
