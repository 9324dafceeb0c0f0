/*
 * Takes a run from the payment in keys to the rewards. A start goes through a pending server call,
 * whose answer wipes the leftovers of earlier runs and begins the new one. In the open mine, a
 * completion model watches for everything at its highest level and raises the run's completion
 * flag. Ending the run is a separate step that sends two streams in a fixed order: the ended
 * stream, on which rewards are given while the run still exists, then the closed stream, on which
 * the player leaves the mine and the popup is prepared.
 */
#include "features/impossible_island/island_runs.h"

#include <algorithm>

#include "analytics/analytics_context.h"
#include "analytics/transactions.h"
#include "domain/mine_identifier.h"
#include "engine/json/read_text.h"
#include "features/impossible_island/impossible_island_events.h"
#include "framework/events/event_bus.h"
#include "framework/scenes/game_state.h"
#include "items/consumables/item_transactions.h"
#include "items/items_interfaces.h"
#include "map/model/mine_switch.h"
#include "mine/economy/cash_model.h"
#include "mine/production/corridor/corridor_registry.h"
#include "mine/production/elevator/elevator_level.h"
#include "mine/production/ground/ground_model.h"
#include "savegame/model/mine_records.h"
#include "savegame/model/player_records.h"
#include "savegame/model/selected_savegame_service.h"

namespace lw {

ActiveImpossibleMineCompletionService::ActiveImpossibleMineCompletionService(
    ImpossibleIslandPersistence& island, ActiveImpossibleMineProvider& runs, ImpossibleMinesContainer& mines,
    const IMineIdentifierData& identities, ISelectedSavegameService& selected, ResourcesSavegame& resources,
    RecordList<MineSavegame>& mineRecords, PendingServerCalls& calls, IEventBus& bus, IDisposer& disposer)
    : island_(island),
      runs_(runs),
      mines_(mines),
      identities_(identities),
      selected_(selected),
      resources_(resources),
      mineRecords_(mineRecords),
      calls_(calls),
      bus_(bus),
      disposer_(disposer) {
  // The stored flag is read before the write-back below is set up; otherwise the property's
  // starting value could mark a run loaded as complete as unfinished.
  if (ActiveImpossibleMineModel* run = runs_.Current()) complete_.Set(run->IsComplete().Value());
  // Looks up the current run at each change instead of capturing one, because runs come and go
  // during the life of this service.
  complete_.Subscribe(disposer, [this](bool complete) {
    if (ActiveImpossibleMineModel* run = runs_.Current()) run->Persistence().IsComplete().Set(complete);
  });
  runs_.CurrentActiveMine().Subscribe(disposer, [this](IActiveImpossibleMineModel* run) {
    activeId_.Set(run ? std::optional<int>(run->MineId()) : std::nullopt);
  });
  // Makes sure that this mine is at least visible as locked. Only the hidden state is touched, so
  // progress beyond it is never set back.
  for (IImpossibleMineModel* mine : mines_.Mines()) {
    if (mine->Resource() == MineResource::DarkShores && mine->State().Value() == ImpossibleMineState::Hidden)
      mine->SetState(ImpossibleMineState::Locked);
  }
  // Comes last, because a resumed answer can begin a run, which relies on the subscriptions above.
  ResumeStarts();
}

bool ActiveImpossibleMineCompletionService::IsSelected(int mineId) const {
  return selected_.SelectedMineRx().Value() && selected_.SelectedMineNumber() == mineId;
}

// The keys go on the server, the run starts in the savegame: one call that changes what the server keeps, so that a
// lost answer or a kill between the two never takes a key without a run.
Promise<bool> ActiveImpossibleMineCompletionService::StartImpossibleMine(int mineId) {
  // A run in progress is an ordinary refusal, so the promise resolves to false instead of failing,
  // and no keys are asked for.
  if (runs_.Current()) return Promise<bool>::Resolved(false);
  // A second tap while the server answers the first, or while an earlier start is unsettled, must not pay twice.
  if (starting_ || calls_.IsPending(ConsumeKeysCall))
    return Promise<bool>::Rejected(InvalidOperationError("An earlier start still waits for the server's answer"));
  starting_ = true;
  // The note with the mine's id is what ResumeStarts reads if the answer has to be settled in a
  // later session. The result is taken from the run that is really there, not from the answer.
  return calls_.Make<bool>(disposer_, ConsumeKeysCall, ToJsonText(StartedRunNote{mineId}), StartSteps(mineId))
      .Finally(disposer_, [this] { starting_ = false; })
      .ThenSelect(disposer_, [this, mineId](bool) { return IsRunning(mineId); })
      // An answer that did not read may still have taken the keys and begun the run.
      .TryToCatch(disposer_, [this, mineId](const Failure& failure) {
        return IsRunning(mineId) ? Promise<bool>::Resolved(true) : Promise<bool>::Rejected(failure);
      });
}

// Compares the id too, so that a run of another mine does not pass for a successful start.
bool ActiveImpossibleMineCompletionService::IsRunning(int mineId) const {
  return runs_.Current() && runs_.Current()->MineId() == mineId;
}

// Used by a fresh start and by a resumed one, so both settle an answer in the same way. The steps
// keep a reference to the mine's model, which the container holds.
ServerCallSteps<bool> ActiveImpossibleMineCompletionService::StartSteps(int mineId) {
  IImpossibleMineModel& mine = mines_.GetMineForId(mineId);
  return {.Ask = [&mine] { return mine.TrySetActive(); },
          // An answer that did not read still took the keys.
          .Apply =
              [this, &mine](const std::optional<bool>& started) {
                if (!started) mine.SetState(ImpossibleMineState::Active);
                // True begins the run, false does nothing, and an empty answer counts as true. The
                // check for a current run keeps an answer that is settled late from wiping one
                // already being played.
                if (started.value_or(true) && !runs_.Current()) BeginRun(mine.Id());
              }};
}

// An empty result turns the stored note down: it could not be read, or its mine is no impossible
// mine or has no model. The check has to precede StartSteps, which looks the mine up by id.
void ActiveImpossibleMineCompletionService::ResumeStarts() {
  calls_.Resume<bool>(disposer_, ConsumeKeysCall,
                      [this](const std::string& text) -> std::optional<ServerCallSteps<bool>> {
                        const std::optional<StartedRunNote> read = ReadNote<StartedRunNote>(text);
                        if (!read) return std::nullopt;
                        const StartedRunNote& note = *read;
                        if (!identities_.IsImpossibleMine(note.MineId) || !mines_.Contains(note.MineId))
                          return std::nullopt;
                        return StartSteps(note.MineId);
                      });
}

// The order matters: old cash and mine records go first, then the flag is lowered so that it
// cannot be taken for the new run's, then the clock starts. The events come last, when their
// listeners can already find the run.
void ActiveImpossibleMineCompletionService::BeginRun(int mineId) {
  WipeMineState();
  complete_.Set(false);
  island_.StartMine(mineId);
  bus_.Publish(ImpossibleMineStateWipedEvent{});
  bus_.Publish(ImpossibleMineStartedEvent{mineId});
}

void ActiveImpossibleMineCompletionService::CompleteCurrentActiveMine() {
  // Only raises the flag, which freezes the run's time; the run stays until EndCurrentActiveMine.
  // Without a run there is nothing the flag could belong to.
  if (runs_.Current()) complete_.Set(true);
}

// Tier 3 stands for the first medal and tier 1 for the third, and tiers already paid are skipped.
// With 1 medal stored and 3 possible the loop gives 2 and 1; with 2 stored and 2 possible it
// starts at 1, below the bound of 2, and gives none.
std::vector<int> ActiveImpossibleMineCompletionService::TiersEarned(int storedMedals, int possibleMedals) {
  std::vector<int> tiers;
  for (int tier = 3 - storedMedals; tier >= 4 - possibleMedals; --tier) tiers.push_back(tier);
  return tiers;
}

void ActiveImpossibleMineCompletionService::EndCurrentActiveMine() {
  ActiveImpossibleMineModel* run = runs_.Current();
  if (!run) return;
  const int mineId = run->MineId();
  ImpossibleMineModel& mine = mines_.Model(mineId);
  if (!mine.TryEndMine()) return;

  const bool completed = complete_.Value();
  // Read before the ended stream goes out, because its listeners store the new medals and the
  // difference would then be lost.
  const int stored = mine.MedalsEarned().Value();
  // A run given up counts for 0 medals, however fast it was. For a completed one, 3 medals over a
  // stored 1 earn 2, and 2 over a stored 3 earn 0 instead of -1.
  const int total = completed ? run->AmountOfPossibleMedals().Value() : 0;
  ActiveImpossibleMineEndData end{.MineId = mineId,
                                  .SelectedMineIsCurrentActiveMine = IsSelected(mineId),
                                  .MineWasCompleted = completed,
                                  .MedalsEarned = std::max(0, total - stored),
                                  .TotalMedalsEarned = total,
                                  .SecondsPassed = run->SecondsPassed().Value()};
  if (completed) {
    end.RewardTiersEarned = TiersEarned(stored, total);
    const std::optional<int> next = mines_.GetNextMineId(mineId);
    // Relies on the order of the enum: only a state before Locked counts as newly unlocked, so
    // replaying a mine does not announce its successor again.
    if (next &&
        static_cast<int>(mines_.GetMineForId(*next).State().Value()) < static_cast<int>(ImpossibleMineState::Locked))
      end.NextMineUnlockedName = mines_.GetMineName(*next);
  }
  // Sent while the run and its records still exist. What later steps need has been copied into
  // end, so clearing the run does not change what the closed stream reports.
  ended_.OnNext(end);

  complete_.Set(false);
  island_.ClearMine();
  // The switch out of the mine comes before the wipe takes away the open mine's record.
  closed_.OnNext(end);
  WipeMineState();
  bus_.Publish(ImpossibleMineStateWipedEvent{});
  bus_.Publish(ImpossibleMineEndedEvent{mineId, completed});
}

void ActiveImpossibleMineCompletionService::WipeMineState() {
  // In place: the open scene's balance writes through to this record, and is set alike (ImpossibleCashReset).
  for (const auto& cash : resources_.MineCashSavegames) {
    if (cash->CashId == CashType::ImpossibleCash) cash->Cash = ImpossibleRunStartCash;
  }
  // Drops the records of all impossible mines, not just the one just played, so each run starts
  // from an unbuilt mine. Ordinary mines keep theirs.
  std::erase_if(mineRecords_, [this](const std::shared_ptr<MineSavegame>& mine) {
    return identities_.IsImpossibleMine(mine->MineNumber);
  });
}

// The open scene holds its own balance, which would otherwise keep the old amount and write it
// back over the wiped record.
ImpossibleCashReset::ImpossibleCashReset(ICashModel& cash) {
  Subscribe<ImpossibleMineStateWipedEvent>(
      [&cash] { cash.GetCash(CashType::ImpossibleCash).Set(ImpossibleRunStartCash); });
}

ImpossibleMineEndModel::ImpossibleMineEndModel(IActiveImpossibleMineCompletionService& runs,
                                               IMineSwitchService& mineSwitch, INextMineActionService& nextMine,
                                               IDisposer& disposer) {
  runs.ActiveMineClosedStream().Subscribe(
      disposer, [this, &mineSwitch, &nextMine](const ActiveImpossibleMineEndData& end) {
        if (end.SelectedMineIsCurrentActiveMine) mineSwitch.SwitchTo(MineResource::Coal, true);
        if (!end.MineWasCompleted) return;
        if (end.SelectedMineIsCurrentActiveMine) {
          // The completion is passed on only once the next mine is reached. The action holds
          // copies of the stream and the data, not this model, because it runs later, after the
          // switch.
          nextMine.DoOnNextMine([completed = completed_, end] { completed.OnNext(end); });
        } else {
          // The player is in another mine, so there is no switch to wait for.
          completed_.OnNext(end);
        }
      });
}

ImpossibleMineRewardPopupPanelModel::ImpossibleMineRewardPopupPanelModel(IImpossibleMineEndModel& ends,
                                                                         IGameStateProvider& gameState,
                                                                         IDisposer& disposer) {
  ends.CompletedAndEndedMineStream().Subscribe(
      disposer, [this, &gameState, &disposer](const ActiveImpossibleMineEndData& end) {
        // Waits for the game state to be initialised, and First makes each ended run ask for its
        // popup once only.
        gameState.Initialized().IfTrue().First().Subscribe(disposer, [popups = popups_, end] { popups.OnNext(end); });
      });
}

SelectedMineStateModel::SelectedMineStateModel(MineSavegame& mine, ICorridorManagementService& corridors,
                                               IElevatorLevelProvider& elevator, IGroundLevelProvider& ground)
    : mineId_(mine.MineNumber), prestige_(mine.PrestigeCount) {
  corridorCount_.Follow(Disposer(), corridors.CorridorCountRx());
  // All three parts have to be at their highest level: with shafts and warehouse done and the
  // elevator one level short, the mine is not complete.
  completed_.Follow(Disposer(),
                    CombineLatest(corridors.CorridorsMaxedOut(), elevator.IsMaxLevel(), ground.IsMaxLvl(),
                                  [](bool shafts, bool lift, bool warehouse) { return shafts && lift && warehouse; }));
}

ActiveImpossibleMineCompletionModel::ActiveImpossibleMineCompletionModel(ISelectedMineStateModel& selected,
                                                                         IActiveImpossibleMineCompletionService& runs) {
  const int open = selected.MineId();
  // Both sides are watched, so it does not matter whether the last upgrade or the start of the run
  // comes later. Without a run the id is empty, never equals the open mine, and nothing is
  // completed.
  CombineLatest(selected.Completed(), runs.ActiveMineId(), [open](bool completed, std::optional<int> active) {
    return completed && active == open;
  }).Subscribe(Disposer(), [&runs](bool completeNow) {
    if (completeNow) runs.CompleteCurrentActiveMine();
  });
  // Falls back to empty when the run is cleared or belongs to another mine, so a later completion
  // of the same mine is a new value again.
  CombineLatest(runs.ActiveMineIsComplete(), runs.ActiveMineId(), [open](bool complete, std::optional<int> active) {
    return complete && active == open ? active : std::nullopt;
  }).Subscribe(Disposer(), [this](std::optional<int> id) { completedFor_.Set(id); });
}

// The empty values have to be filtered out first, since Select dereferences the optional without a
// check.
Observable<int> ActiveImpossibleMineCompletionModel::CompletedForMineIdStream() const {
  return completedFor_.Where([](const std::optional<int>& id) { return id.has_value(); })
      .Select([](const std::optional<int>& id) { return *id; });
}

ImpossibleMineEndRewardModel::ImpossibleMineEndRewardModel(IActiveImpossibleMineCompletionService& runs,
                                                           IImpossibleMineRewardService& rewards,
                                                           ITransactionHandlerService& reports,
                                                           const ItemTransactionLines& lines,
                                                           IMineTierReachedService& tiers)
    : rewards_(rewards), reports_(reports), lines_(lines), tiers_(tiers) {
  // Listens to the ended stream and not the closed one, so the rewards are given before the run is
  // cleared and the mine is left.
  runs.ActiveMineEndedStream().Subscribe(Disposer(), [this](const ActiveImpossibleMineEndData& end) { Reward(end); });
}

void ImpossibleMineEndRewardModel::Reward(const ActiveImpossibleMineEndData& end) {
  // A run given up grants nothing and is reported without a time or a tier count.
  if (!end.MineWasCompleted) {
    tiers_.MineTierReached(end.MineId, std::nullopt, std::nullopt);
    return;
  }
  std::vector<const IConsumable*> granted;
  for (const int tier : end.RewardTiersEarned) {
    for (const int itemId : rewards_.GetRewardIds(end.MineId, tier)) {
      // Only items that were really given enter the report, so a refused one does not show up as
      // received.
      if (rewards_.GiveRewardById(itemId)) granted.push_back(rewards_.GetConsumableForRewardId(itemId));
    }
  }
  rewards_.RewardMedals(end);
  // Sent even if no item was granted; the empty list says that nothing was spent.
  reports_.OnTransactionBatch(
      TransactionSource::ReceiveImpossibleIslandReward, {}, lines_.ConsumablesToTransactionData(granted),
      AnalyticsContextGenerator::ImpossibleMineEnd(end.MedalsEarned, end.TotalMedalsEarned, end.MineId));
  // Reports the number of newly earned tiers, not the medal total: a repeat that does no better
  // than before gives 0.
  tiers_.MineTierReached(end.MineId, end.SecondsPassed, static_cast<int>(end.RewardTiersEarned.size()));
}

}  // namespace lw
