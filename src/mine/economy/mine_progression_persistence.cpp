/*
 * Keeps the best corridor, elevator and warehouse levels of normal mines as marks that an update
 * can raise but not lower. Updates and level reads go to the mine selected at the time of the
 * call. They share RecordOf, which creates a missing record, so even a read can add one to the
 * savegame.
 */
#include "mine/economy/mine_progression_persistence.h"

#include <algorithm>

#include "domain/mine_identifier.h"
#include "savegame/model/savegame.h"
#include "savegame/model/selected_savegame_service.h"

namespace lw {

MineProgressionPersistence::MineProgressionPersistence(Savegame& savegame, IMineIdentifierData& mines,
                                                       ISelectedSavegameService& selected)
    : savegame_(savegame), mines_(mines), selected_(selected) {}

void MineProgressionPersistence::UpdateCorridorProgressionSavegame(int tier, int level) {
  MineProgressionSavegame* record = SelectedRecord();
  // Tiers count from 1 and the list from 0. For a mine that is not a normal one the update is
  // dropped.
  if (!record || tier < 1) return;
  std::vector<int>& levels = record->CorridorLevels;
  // Setting tier 5 on a list of 3 grows it to 5, with tier 4 filled in at level 1.
  if (std::ssize(levels) < tier) levels.resize(tier, 1);
  levels[tier - 1] = std::max(levels[tier - 1], level);
}

void MineProgressionPersistence::UpdateElevator(int level) {
  if (MineProgressionSavegame* record = SelectedRecord())
    record->ElevatorLevel = std::max(record->ElevatorLevel, level);
}

void MineProgressionPersistence::UpdateWarehouse(int level) {
  if (MineProgressionSavegame* record = SelectedRecord())
    record->WarehouseLevel = std::max(record->WarehouseLevel, level);
}

// A corridor without an entry reads as 1, like the filler used when the list grows; elevator and
// warehouse read as 0 without a record.
int MineProgressionPersistence::GetCorridorLvl(int tier) const {
  const MineProgressionSavegame* record = SelectedRecord();
  return record && tier >= 1 && tier <= std::ssize(record->CorridorLevels) ? record->CorridorLevels[tier - 1] : 1;
}

int MineProgressionPersistence::GetElevatorLvl() const {
  const MineProgressionSavegame* record = SelectedRecord();
  return record ? record->ElevatorLevel : 0;
}

int MineProgressionPersistence::GetWarehouseLvl() const {
  const MineProgressionSavegame* record = SelectedRecord();
  return record ? record->WarehouseLevel : 0;
}

// The list in the savegame owns the record; callers use the plain pointer at once and do not keep
// it.
MineProgressionSavegame* MineProgressionPersistence::RecordOf(int mineId) const {
  if (!mines_.IsNormalMine(mineId)) return nullptr;
  RecordList<MineProgressionSavegame>& records = savegame_.ProgressionSavegames;
  const auto record = FindRecord(records, &MineProgressionSavegame::MineId, mineId);
  return (record ? record : AddRecord(records, MineProgressionSavegame{.MineId = mineId})).get();
}

MineProgressionSavegame* MineProgressionPersistence::SelectedRecord() const {
  return RecordOf(selected_.SelectedMineNumber());
}

}  // namespace lw
