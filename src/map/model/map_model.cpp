/*
 * Runs the buying, entering and closing of mines on top of the savegame's records and the mine
 * models. Commands and events lead to private methods that close the open mine, pay, unlock or
 * select a record and, except when a continent is bought, ask for a reload of the game scene.
 * Progress is read from the savegame at each call, while models_ is not refreshed here, so the two
 * can differ until the reload.
 */
#include "map/model/map_model.h"

#include <set>

#include "engine/core/errors.h"
#include "framework/events/game_events.h"
#include "map/model/mine_switch.h"
#include "map/model/mine_unlock.h"
#include "mine/economy/economy_data.h"
#include "savegame/model/mine_records.h"
#include "savegame/model/savegame.h"

namespace lw {

// WatchNextContinent uses allMinesOfCurrentContinentUnlocked_, and unlockNewMine_ takes
// unlockingNextMineIsPossible_, so these members must stay declared in this order.
MapModel::MapModel(Action clearUiHistory, Savegame& savegame, IMineModelContainer& models, ICashModel& cash,
                   IMineIdentifierData& mines, IMineLevelData& levels, IMineUnlockService& unlocks,
                   IMinePrestigeService& prestige, IMineSwitchService& switches)
    : clearUiHistory_(std::move(clearUiHistory)),
      savegame_(savegame),
      models_(models),
      cash_(cash),
      mines_(mines),
      levels_(levels),
      unlocks_(unlocks),
      prestige_(prestige),
      allMinesOfCurrentContinentUnlocked_(AllMinesOfContinentUnlocked()),
      unlockingNextContinentIsPossible_(WatchNextContinent().ToReadOnlyProperty(Disposer())),
      unlockingNextMineIsPossible_(WatchNextMine().ToReadOnlyProperty(Disposer())),
      unlockNewMine_(Disposer(), unlockingNextMineIsPossible_) {
  unlockNewMine_.Subscribe(Disposer(), [this] { UnlockNewMine(); });
  Subscribe<ContinentUnlockedEvent>(
      [this](const ContinentUnlockedEvent& event) { UnlockContinent(event.ContinentType); });
  enterMine_.Subscribe(Disposer(), [this](int mineId) {
    // Comes first because it throws for a mine without a record, before the history is cleared or
    // a reload asked for.
    SelectMine(mineId);
    clearUiHistory_();
    ReloadGameScene();
  });
  Subscribe<OnPrestigeEvent>([this](const OnPrestigeEvent& event) { OnPrestige(event); });
  switches.MineClosedObservable().Subscribe(Disposer(), [this](int mineId) {
    if (mineId == SelectedMineNumber()) SelectedMine().Close();
  });
}

ContinentType MapModel::HighestUnlockedContinentType() const {
  return mines_.GetContinentType(HighestUnlockedMineNumber());
}

int MapModel::HighestUnlockedMineNumber() const {
  return HighestNormalMineId(savegame_, mines_);
}

int MapModel::HighestUnlockedMineShaft() const {
  // Relies on the highest normal mine having a record.
  return FindRecord(savegame_.Mines, &MineSavegame::MineNumber, HighestUnlockedMineNumber())->Tier.GetMaxTier(0);
}

std::vector<CashType> MapModel::AllUnlockedCashTypes() const {
  // The set sorts the currencies and drops duplicates, so the last one is the highest, as
  // HighestUnlockedCashType expects.
  std::set<CashType> types;
  for (const UnlockedMineModel* mine : AllUnlockedNormalMineModels()) types.insert(mine->CashType());
  return {types.begin(), types.end()};
}

std::vector<UnlockedMineModel*> MapModel::AllUnlockedNormalMineModels() const {
  std::vector<UnlockedMineModel*> mines = AllUnlockedMineModels();
  std::erase_if(mines, [](const UnlockedMineModel* mine) { return !mine->IsNormalMine(); });
  return mines;
}

OrderedMap<int, IIdleCashPerSecondProvider*> MapModel::AllMinesIdleCash() const {
  OrderedMap<int, IIdleCashPerSecondProvider*> idleCash;
  for (const UnlockedMineModel* mine : AllUnlockedMineModels()) idleCash[mine->MineNumber()] = &mine->IdleCash();
  return idleCash;
}

bool MapModel::HasNextContinent() const {
  // If there are six normal continents, numbered from 0, the last is 5 and the next would be 6,
  // which is not below 6, so the answer is false.
  return static_cast<int>(NextContinent()) < mines_.NormalContinentCount();
}

// After the last normal continent this gives a value beyond them, so ask HasNextContinent first.
ContinentType MapModel::NextContinent() const {
  return static_cast<ContinentType>(static_cast<int>(HighestUnlockedContinentType()) + 1);
}

double MapModel::ContinentUnlockCost(ContinentType continent) const {
  return levels_.DollarToUnlock(mines_.GetMineIdForContinentUnlock(continent));
}

bool MapModel::AllMinesOfContinentUnlocked() const {
  return mines_.IsLastMineOnContinent(HighestUnlockedMineNumber());
}

void MapModel::EnterEventMine() {
  // The unlock gives the mine its record, without which SelectMine would throw.
  if (!unlocks_.MineAlreadyUnlocked(mines_.EventMineId())) unlocks_.UnlockEventMine();
  SelectMine(mines_.EventMineId());
  ReloadGameScene();
}

void MapModel::EnterSuperMine(int superMineId) {
  if (!unlocks_.MineAlreadyUnlocked(superMineId)) unlocks_.UnlockSuperMine(superMineId);
  enterMine_.Execute(superMineId);
  Publish<SuperMineOpenedEvent>();
}

void MapModel::EnterImpossibleMine(int mineId) {
  if (!unlocks_.MineAlreadyUnlocked(mineId)) unlocks_.UnlockImpossibleMine(mineId);
  enterMine_.Execute(mineId);
}

void MapModel::ResetSuperMineSavegame() {
  std::erase_if(savegame_.Mines, [this](const auto& mine) { return mines_.IsMainlandMine(mine->MineNumber); });
  for (const CashType shards : {CashType::RegularShards, CashType::IceShards, CashType::FireShards})
    cash_.GetCash(shards).Set(StartingCash);
}

Observable<bool> MapModel::WatchNextMine() const {
  const NextMineModel* next = models_.NextMineModel();
  // Without a next mine the command stays disabled for as long as this model lives.
  if (!next) return Observable<bool>::Return(false);
  return cash_.GetCash(next->CashType()).Select([this, next] {
    return cash_.GetCash(next->GetCashTypeForUnlock()).Value() >= next->CashToUnlock();
  });
}

Observable<bool> MapModel::WatchNextContinent() const {
  return CombineLatest(cash_.GetCash(HighestUnlockedCashType()), allMinesOfCurrentContinentUnlocked_,
                       [this](double balance, bool allMinesUnlocked) {
                         // The order of the tests keeps the cost from being looked up when there
                         // is no next continent. A balance equal to the cost is enough.
                         return allMinesUnlocked && HasNextContinent() &&
                                balance >= ContinentUnlockCost(NextContinent());
                       });
}

void MapModel::UnlockNewMine() {
  SelectedMine().Close();
  BuyNewMine();
  // The number is read from the savegame before the unlock adds a record, so adding 1 gives the
  // next mine.
  unlocks_.UnlockNormalMine(HighestUnlockedMineNumber() + 1);
  ReloadGameScene();
}

void MapModel::UnlockContinent(ContinentType continent) {
  // The new continent's other mines are still locked, so the one after it is out of reach.
  allMinesOfCurrentContinentUnlocked_.Set(false);
  // The payment can change the balance that WatchNextContinent follows, and the flag lowered above
  // makes it answer false then.
  BuyNewMine();
  unlocks_.UnlockNewContinent(continent);
}

void MapModel::BuyNewMine() {
  const NextMineModel* next = models_.NextMineModel();
  if (!next) throw InvalidOperationError("There is no mine left to buy");
  cash_.GetCash(next->GetCashTypeForUnlock()).Subtract(next->CashToUnlock());
}

void MapModel::SelectMine(int mineId) {
  const auto record = FindRecord(savegame_.Mines, &MineSavegame::MineNumber, mineId);
  if (!record) throw ArgumentError("The mine " + std::to_string(mineId) + " doesn't exist");
  // The record is looked up before this, so a wrong id leaves the open mine as it was. Selected is
  // set last, so entering the mine that is already open still leaves it selected.
  SelectedMine().Close();
  record->Selected = true;
}

void MapModel::OnPrestige(const OnPrestigeEvent& event) {
  prestige_.PrestigeMine(event.MineNumber, event.PrestigeCount);
  SelectedMine().Close();
  ReloadGameScene();
  clearUiHistory_();
}

void MapModel::ReloadGameScene() {
  Publish<ReloadGameSceneEvent>();
}

}  // namespace lw
