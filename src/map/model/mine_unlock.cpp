/*
 * Adds mine records to the savegame and announces them. The unlocks by kind go through
 * HandleMineUnlock and differ in the record's flags and in the subject that is told; a normal mine
 * and a new continent also pass through RecordPurchase. A prestige swaps a mine's record for a new
 * one and publishes no unlock event. The list Mines is the shared state, and having a record there
 * is what counts as unlocked.
 */
#include "map/model/mine_unlock.h"

#include <algorithm>

#include "analytics/milestone_tracking.h"
#include "domain/mine_identifier.h"
#include "domain/mine_progression.h"
#include "engine/core/errors.h"
#include "framework/events/event_bus.h"
#include "mine/economy/economy_data.h"
#include "mine/economy/economy_ledger.h"
#include "savegame/model/mine_savegame_factory.h"
#include "savegame/model/savegame.h"

namespace lw {

MineUnlockService::MineUnlockService(Savegame& savegame, IMineSavegameFactory& records, IMineIdentifierData& mines,
                                     IMineLevelData& levels, IMineProgressionPersistence& progression,
                                     IMilestoneTrackingService& milestones, EconomyLedger& ledger, IEventBus& bus)
    : savegame_(savegame),
      records_(records),
      mines_(mines),
      levels_(levels),
      progression_(progression),
      milestones_(milestones),
      ledger_(ledger),
      bus_(bus) {}

void MineUnlockService::UnlockNormalMine(int mineId) {
  HandleMineUnlock(mineId, {.Selected = true}, normalMineUnlocked_);
  // Follows the unlock events, so their subscribers must not count on the progression entry being
  // there.
  RecordPurchase(mineId);
}

void MineUnlockService::UnlockEventMine() {
  HandleMineUnlock(mines_.EventMineId(), {.Selected = true}, eventMineEntered_);
}

void MineUnlockService::UnlockNewContinent(ContinentType continentType) {
  const int mineId = mines_.FirstMineOfContinent(continentType);
  HandleMineUnlock(mineId, {}, newContinentMineUnlocked_);
  RecordPurchase(mineId);
}

void MineUnlockService::UnlockSuperMine(int superMineId) {
  // The record is neither selected nor marked for the popup; selecting the mine is left to the
  // caller, as SwitchToMainlandMine does.
  HandleMineUnlock(superMineId, {.ShowPopup = false}, superMineEntered_);
}

void MineUnlockService::UnlockImpossibleMine(int mineId) {
  HandleMineUnlock(mineId, {}, impossibleMineUnlocked_);
}

bool MineUnlockService::MineAlreadyUnlocked(int mineId) const {
  return FindRecord(savegame_.Mines, &MineSavegame::MineNumber, mineId) != nullptr;
}

void MineUnlockService::UnlockAllMinesInNormalContinents() {
  // Read once, before the loop adds records that would raise it. It throws before anything is
  // changed if there is no normal mine.
  const int highest = HighestNormalMineId(savegame_, mines_);
  for (const int mineId : mines_.NormalMineIds()) {
    // With 3 as the highest, ids 1 to 3 are passed over, and 4 and 5 get records.
    if (mineId <= highest) continue;
    HandleMineUnlock(mineId, {}, normalMineUnlocked_);
    // Only the progression is added: nothing was bought, so the ledger gets no report.
    progression_.AddMineProgressionSavegame(mineId);
  }
}

void MineUnlockService::HandleMineUnlock(int mineId, RecordFlags flags, const Subject<MineUnlockedEvent>& stream) {
  const auto record = records_.CreateNewMineSavegame(savegame_.Mines, mineId, flags.Selected);
  record->IsNewMineUnlocked = flags.ShowPopup;
  // The record goes into the list before the events, so a subscriber that looks the mine up finds
  // it. A second call for the same id would add a second record.
  savegame_.Mines.push_back(record);

  const MineUnlockedEvent event{mineId};
  bus_.Publish(event);
  stream.OnNext(event);
  milestones_.MineUnlocked(mineId);
}

void MineUnlockService::RecordPurchase(int mineId) {
  progression_.AddMineProgressionSavegame(mineId);
  ledger_.Report(TransactionSource::UnlockPostOffice, mines_.GetCashType(mineId),
                 {.Cash = levels_.DollarToUnlock(mineId)}, {},
                 AnalyticsContextGenerator::Mine(mineId, mines_.GetMineName(mineId)));
}

MinePrestigeService::MinePrestigeService(Savegame& savegame, IMineSavegameFactory& records,
                                         IMilestoneTrackingService& milestones)
    : savegame_(savegame), records_(records), milestones_(milestones) {}

void MinePrestigeService::PrestigeMine(int mineId, int prestigeCount) {
  const auto record = records_.CreateNewMineSavegame(savegame_.Mines, mineId, true);
  record->AfterPrestigeBeforeMineOpened = true;
  record->PrestigeCount = prestigeCount;
  // The new record has the same mine number, so the erase must come before the push_back or it
  // would remove both.
  std::erase_if(savegame_.Mines, [mineId](const auto& mine) { return mine->MineNumber == mineId; });
  savegame_.Mines.push_back(record);
  milestones_.MinePrestiged(mineId, prestigeCount);
}

int HighestNormalMineId(const Savegame& savegame, const IMineIdentifierData& mines) {
  int highest = 0;
  for (const auto& mine : savegame.Mines) {
    if (mines.IsNormalMine(mine->MineNumber)) highest = std::max(highest, mine->MineNumber);
  }
  // 0 stands for nothing found, which relies on normal mines having ids above 0. Normal mines 2
  // and 5 beside another kind's 40 give 5.
  if (highest == 0) throw InvalidOperationError("The savegame has no normal mine");
  return highest;
}

}  // namespace lw
