/*
 * Keeps one mine of the current savegame selected and publishes it to observers. Each new savegame
 * triggers UpdateSelectedMine, which keeps the stored choice if that mine can be opened and
 * otherwise falls back to the first normal mine. The choice lives in the mines' own Selected
 * flags, so it is part of the savegame.
 */
#include "savegame/model/selected_savegame_service.h"

#include <algorithm>
#include <ranges>

#include "domain/mine_identifier.h"
#include "engine/clock/clock.h"
#include "engine/core/errors.h"
#include "savegame/model/mainland_records.h"
#include "savegame/model/savegame.h"
#include "savegame/model/savegame_provider.h"

namespace lw {

MineSavegame& ISelectedSavegameService::SelectedMine() const {
  const std::shared_ptr<MineSavegame> mine = SelectedMineRx().Value();
  if (!mine) throw InvalidOperationError("No mine has been selected yet");
  return *mine;
}

SelectedSavegameService::SelectedSavegameService(ISavegameProvider& provider, IMineIdentifierData& identity,
                                                 IEventIslandStateProvider* eventIsland, IDisposer& disposer)
    : provider_(provider), identity_(identity), eventIsland_(eventIsland) {
  // A null savegame or one without mines is passed over, because the update would throw on either.
  provider.Savegame().Subscribe(disposer, [this](const std::shared_ptr<Savegame>& savegame) {
    if (savegame && !savegame->Mines.empty()) UpdateSelectedMine();
  });
}

void SelectedSavegameService::UpdateSelectedMine(std::optional<EventIslandState> state) {
  std::shared_ptr<MineSavegame> mine = FindRecord(Mines(), &MineSavegame::Selected, true);
  if (!mine || !CanBeOpened(mine->MineNumber, state)) {
    // The old flag is cleared first; with two flags set, the next search could find the closed
    // mine again.
    if (mine) mine->Selected = false;
    mine = NormalMines().front();
    mine->Selected = true;
  }
  selected_.Set(mine);
}

int SelectedSavegameService::HighestUnlockedCorridor() const {
  return static_cast<int>(HighestNormalMine().Tier.Corridors.size());
}

int SelectedSavegameService::HighestUnlockedSuperMineId() const {
  return provider_.Current().SuperMineSystemStateSavegame->HighestUnlockedSuperMineId;
}

RecordList<MineSavegame>& SelectedSavegameService::Mines() const {
  return provider_.Current().Mines;
}

bool SelectedSavegameService::CanBeOpened(int mineNumber, std::optional<EventIslandState> state) const {
  if (!identity_.IsEventMine(mineNumber)) return identity_.Find(mineNumber) != nullptr;
  // A state given by the caller is used as it is. With neither a state nor an event island, the
  // optional stays empty, both comparisons are false, and the event mine counts as closed.
  if (!state && eventIsland_)
    state = eventIsland_->GetEventIslandState(provider_.Current().Mines, provider_.Current().Events, Clock::UtcNow());
  return state == EventIslandState::Unlocked || state == EventIslandState::Extendable;
}

RecordList<MineSavegame> SelectedSavegameService::NormalMines() const {
  // Filters a copy of the list, so the savegame keeps its event mines. The records themselves are
  // shared, so a flag set through the result reaches the savegame.
  RecordList<MineSavegame> mines = Mines();
  std::erase_if(mines, [this](const auto& mine) { return !identity_.IsNormalMine(mine->MineNumber); });
  if (mines.empty()) throw InvalidOperationError("The savegame has no normal mine");
  return mines;
}

// Every analytics event asks. Mines are added as they open, so from the back the table is asked about few of them.
const MineSavegame& SelectedSavegameService::HighestNormalMine() const {
  const MineSavegame* highest = nullptr;
  for (const auto& mine : Mines() | std::views::reverse) {
    // The cheap comparison comes first, so the table is asked only about a mine that could win.
    // For 1, 2, 5, 3, 4 that is 4 and then 5, if both are normal.
    const bool isHigher = !highest || mine->MineNumber > highest->MineNumber;
    if (isHigher && identity_.IsNormalMine(mine->MineNumber)) highest = mine.get();
  }
  if (!highest) throw InvalidOperationError("The savegame has no normal mine");
  return *highest;
}

}  // namespace lw
