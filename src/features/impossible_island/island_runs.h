#pragma once

#include <memory>
#include <optional>

#include "backend/settling/pending_server_calls.h"
#include "engine/container/inject.h"
#include "engine/json/mapping.h"
#include "engine/reactive/subject.h"
#include "features/impossible_island/impossible_island_interfaces.h"
#include "features/impossible_island/island_mines.h"
#include "features/impossible_island/island_persistence.h"
#include "framework/lifetime/base_classes.h"
#include "savegame/model/record.h"

namespace lw {

class ICashModel;
class ICorridorManagementService;
class IElevatorLevelProvider;
class IGameStateProvider;
class IGroundLevelProvider;
class IMineIdentifierData;
class IMineSwitchService;
class IMineTierReachedService;
class INextMineActionService;
class ISelectedSavegameService;
class ITransactionHandlerService;
class ItemTransactionLines;
struct MineSavegame;
struct ResourcesSavegame;

// The island cash that every run starts with.
inline constexpr double ImpossibleRunStartCash = 10;

// Starts, completes and ends the runs (savegame level). Every start and end wipes the island's mines, so that each
// run is played from an empty mine with 10 island cash.
// What a start noted before it asked the server for the keys.
struct StartedRunNote {
  int MineId = 0;
  LW_FIELDS(MineId)
};

class ActiveImpossibleMineCompletionService final : public Implements<IActiveImpossibleMineCompletionService> {
 public:
  static constexpr auto ConsumeKeysCall = "consumeKeys";

  LW_INJECT(ActiveImpossibleMineCompletionService(
      ImpossibleIslandPersistence& island, ActiveImpossibleMineProvider& runs, ImpossibleMinesContainer& mines,
      const IMineIdentifierData& identities, ISelectedSavegameService& selected, ResourcesSavegame& resources,
      RecordList<MineSavegame>& mineRecords, PendingServerCalls& calls, IEventBus& bus, IDisposer& disposer));

  ReadOnlyProperty<bool> ActiveMineIsComplete() const override { return complete_; }
  ReadOnlyProperty<std::optional<int>> ActiveMineId() const override { return activeId_; }
  Observable<ActiveImpossibleMineEndData> ActiveMineEndedStream() const override { return ended_; }
  Observable<ActiveImpossibleMineEndData> ActiveMineClosedStream() const override { return closed_; }
  void EndCurrentActiveMine() override;
  void CompleteCurrentActiveMine() override;
  Promise<bool> StartImpossibleMine(int mineId) override;

  // The tiers that a run of p medals newly reaches over a stored best of m: 3 - m down to 4 - p.
  static std::vector<int> TiersEarned(int storedMedals, int possibleMedals);

 private:
  void WipeMineState();
  bool IsSelected(int mineId) const;
  bool IsRunning(int mineId) const;
  ServerCallSteps<bool> StartSteps(int mineId);
  // Starts that an earlier run asked for without hearing the answer.
  void ResumeStarts();
  void BeginRun(int mineId);

  ImpossibleIslandPersistence& island_;
  ActiveImpossibleMineProvider& runs_;
  ImpossibleMinesContainer& mines_;
  const IMineIdentifierData& identities_;
  ISelectedSavegameService& selected_;
  ResourcesSavegame& resources_;
  RecordList<MineSavegame>& mineRecords_;
  PendingServerCalls& calls_;
  IEventBus& bus_;
  IDisposer& disposer_;
  ReactiveProperty<bool> complete_;
  ReactiveProperty<std::optional<int>> activeId_;
  Subject<ActiveImpossibleMineEndData> ended_;
  Subject<ActiveImpossibleMineEndData> closed_;
  bool starting_ = false;
};

// Sets the open scene's island cash to what a run starts with whenever a start or an end wipes the island's mines
// (game level).
class ImpossibleCashReset final : public AbstractController {
 public:
  LW_INJECT(ImpossibleCashReset(ICashModel& cash));
};

// Sends the player back to the first mine when a run ends with them inside it, once the end has been granted and
// recorded, and hands on the ends of completed runs: after that switch, in the first mine's new scene (savegame level).
class ImpossibleMineEndModel final : public Implements<IImpossibleMineEndModel> {
 public:
  LW_INJECT(ImpossibleMineEndModel(IActiveImpossibleMineCompletionService& runs, IMineSwitchService& mineSwitch,
                                   INextMineActionService& nextMine, IDisposer& disposer));

  Observable<ActiveImpossibleMineEndData> CompletedAndEndedMineStream() const override { return completed_; }

 private:
  Subject<ActiveImpossibleMineEndData> completed_;
};

// Holds each completed end until the game scene is ready for its popups (savegame level).
class ImpossibleMineRewardPopupPanelModel final : public Implements<IImpossibleMineRewardPopupPanelModel> {
 public:
  LW_INJECT(ImpossibleMineRewardPopupPanelModel(IImpossibleMineEndModel& ends, IGameStateProvider& gameState,
                                                IDisposer& disposer));

  Observable<ActiveImpossibleMineEndData> ShowRewardPopup() const override { return popups_; }

 private:
  Subject<ActiveImpossibleMineEndData> popups_;
};

// The open mine's objective (game level).
class SelectedMineStateModel final : public Implements<AbstractModel, ISelectedMineStateModel> {
 public:
  LW_INJECT(SelectedMineStateModel(MineSavegame& mine, ICorridorManagementService& corridors,
                                   IElevatorLevelProvider& elevator, IGroundLevelProvider& ground));

  ReadOnlyProperty<int> CorridorCount() const override { return corridorCount_; }
  ReadOnlyProperty<bool> Completed() const override { return completed_; }
  int MineId() const override { return mineId_; }
  int PrestigeCount() const override { return prestige_; }

 private:
  int mineId_;
  int prestige_;
  ReactiveProperty<int> corridorCount_;
  ReactiveProperty<bool> completed_;
};

// Completes the run once its open mine reaches the objective, and tells the completion panel (game level).
class ActiveImpossibleMineCompletionModel final
    : public Implements<AbstractModel, IActiveImpossibleMineCompletionModel> {
 public:
  LW_INJECT(ActiveImpossibleMineCompletionModel(ISelectedMineStateModel& selected,
                                                IActiveImpossibleMineCompletionService& runs));

  Observable<int> CompletedForMineIdStream() const override;

 private:
  ReactiveProperty<std::optional<int>> completedFor_;
};

// Grants what a completed run earned, records its medals and time and reveals the next mine; reports both kinds of
// end (game level).
class ImpossibleMineEndRewardModel final : public AbstractModel {
 public:
  LW_INJECT(ImpossibleMineEndRewardModel(IActiveImpossibleMineCompletionService& runs,
                                         IImpossibleMineRewardService& rewards, ITransactionHandlerService& reports,
                                         const ItemTransactionLines& lines, IMineTierReachedService& tiers));

 private:
  void Reward(const ActiveImpossibleMineEndData& end);

  IImpossibleMineRewardService& rewards_;
  ITransactionHandlerService& reports_;
  const ItemTransactionLines& lines_;
  IMineTierReachedService& tiers_;
};

}  // namespace lw
