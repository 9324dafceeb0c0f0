/*
 * Declares the mainland's progress state and the models that work on it: levels and block rewards
 * built on demand, and the model that starts, enters and ends super mines. The state model passes
 * itself to its two factories, so a level or a reward follows the same reactive values as the code
 * outside. The state, level, reward and completion models hold references to shared services and
 * game data, which therefore have to outlive them. The select models keep no reference to that
 * state: each owns its reward container and is found by super mine id.
 */
#pragma once

#include <functional>
#include <map>
#include <memory>
#include <vector>

#include "engine/container/inject.h"
#include "features/mainland/super_mines/super_mines_interfaces.h"
#include "framework/lifetime/base_classes.h"
#include "savegame/model/record.h"

namespace lw {

class IBonusTree;
class ICashModel;
// This model and the next are defined further down, but the state model's factory types need their
// names first.
class MainlandBlockCompletionRewardModel;
class MainlandLevelModel;
class ITransactionHandlerService;
class ItemTransactionLines;
class ILogger;
class IMineSwitchService;
class INextMineActionService;
class ISelectedSavegameService;
class MapModel;
struct InterSceneStateModel;
struct MineSavegame;
struct SuperMineSystemStateSavegame;

// The mainland's stored progress as reactive values, each change written to its record at once. A stored id that the
// tables lack is mended at load: an active one to none, a highest unlocked one to the first mine.
// The level models and the blocks' rewards are made at first use, once each, after the ids have been mended.
class MainlandSystemStateModel final : public Implements<AbstractModel, IMainlandSystemStateModel> {
 public:
  using LevelFactory = Factory<MainlandLevelModel(int, IMainlandSystemStateModel&)>;
  using BlockRewardFactory = Factory<MainlandBlockCompletionRewardModel(int, IMainlandSystemStateModel&)>;

  // The logger is not kept in a member, so it serves only during construction, where the mending
  // of ids needs it. The record, the mainland data and the mines are kept by reference and must
  // outlive the model.
  LW_INJECT(MainlandSystemStateModel(SuperMineSystemStateSavegame& record, const IMainlandData& mainland,
                                     RecordList<MineSavegame>& mines, ILogger& logger, LevelFactory makeLevel,
                                     BlockRewardFactory makeBlockReward));

  // These getters expose a read-only type, so outside code can observe the progress but has to
  // change it through the methods of this class.
  ReadOnlyProperty<int> ActiveSuperMineId() const override { return active_; }
  ReadOnlyProperty<int> HighestUnlockedSuperMineId() const override { return highest_; }
  ReadOnlyProperty<bool> WasLastUnlockedMineVisited() const override { return visited_; }
  ReadOnlyProperty<bool> WasLastUnlockedMineCompleted() const override { return completed_; }
  ReadOnlyProperty<int> HighestUnlockedBlockId() const override { return highestBlock_; }
  ReadOnlyProperty<int> AmountOfCompletedMainlandLevels() const override { return completedLevels_; }
  ReadOnlyProperty<bool> AllMainlandLevelsCompleted() const override { return allCompleted_; }
  IMainlandLevelModel& Level(int mainlandMineId) override;
  // Sets this one flag and nothing else here: the highest unlocked id and the visited flag are not
  // touched by the call itself.
  void CheatSetUnlockedMineCompletedToTrue() override { completed_.Set(true); }
  bool UnlockMine(int mineId) override;
  IMainlandBlockCompletionRewardModel& CompletionRewardModel(int blockId) override;

 private:
  void MendUnknownIds(ILogger& logger);
  void WriteThrough();
  void UpdateDerivedValues();
  void OnMineEnded(int mineId, bool isFirstTimeCompletion);

  SuperMineSystemStateSavegame& record_;
  const IMainlandData& mainland_;
  RecordList<MineSavegame>& mines_;
  // The factories are kept because levels and rewards are built after construction. Their
  // signatures hold only the id and the state; the other constructor arguments come from the
  // container.
  LevelFactory makeLevel_;
  BlockRewardFactory makeBlockReward_;
  ReactiveProperty<int> active_, highest_;
  ReactiveProperty<bool> visited_, completed_;
  ReactiveProperty<int> highestBlock_, completedLevels_;
  ReactiveProperty<bool> allCompleted_;
  // Plain pointers by id: destroying the maps does not destroy the models, so their lifetime has
  // to be held elsewhere and last as long as callers use the references handed out.
  std::map<int, IMainlandLevelModel*> levels_;
  std::map<int, IMainlandBlockCompletionRewardModel*> blockRewards_;
};

// One super mine as a level of the mainland panel.
class MainlandLevelModel final : public Implements<AbstractModel, IMainlandLevelModel> {
 public:
  // The first two parameters mirror LevelFactory's signature, so a change to their types or order
  // has to be made in both places. The bonus tree is not stored, so it can only be used while the
  // level is being built.
  LW_INJECT(MainlandLevelModel(int mineId, IMainlandSystemStateModel& state, const IMainlandData& mainland,
                               IBonusTree& bonuses, ISelectedSavegameService& selected, IMineSwitchService& mineSwitch,
                               ICashModel& cash));

  ReadOnlyProperty<MainlandMineState> State() const override { return state_; }
  ReadOnlyProperty<bool> IsUnlockAffordable() const override { return affordable_; }
  int MainlandMineId() const override { return mineId_; }
  int Level() const override { return level_; }
  const std::string& LevelName() const override { return levelName_; }
  // Dereferences without a check, so the constructor has to fill the pointer before anyone can ask
  // for the rewards.
  const IMainlandMineRewards& Rewards() const override { return *rewards_; }
  double UnlockCost() const override { return unlockCost_; }
  CashType UnlockCurrency() const override { return unlockCurrency_; }
  bool Unlock() override;
  void Enter() override;

  // The state of a mine for the mainland's progress.
  static MainlandMineState StateOf(int mineId, int active, int highest, bool completed, const IMainlandData& mainland);

 private:
  int mineId_;
  IMainlandSystemStateModel& mainlandState_;
  const IMainlandData& mainland_;
  ISelectedSavegameService& selected_;
  IMineSwitchService& switch_;
  ICashModel& cash_;
  std::unique_ptr<IMainlandMineRewards> rewards_;
  // The level, name and cost are plain values, not reactive ones: a view that reads them gets no
  // notice of a later change. The numbers have no default here, so the constructor must set them.
  int level_;
  std::string levelName_;
  double unlockCost_;
  CashType unlockCurrency_;
  ReactiveProperty<MainlandMineState> state_;
  ReactiveProperty<bool> affordable_;
};

// A block's completion reward: claimable once the block is finished, claimed once for good.
class MainlandBlockCompletionRewardModel final : public Implements<AbstractModel, IMainlandBlockCompletionRewardModel> {
 public:
  // Throws ContentError when the reward's item does not exist. The items come after the mainland in the game level.
  LW_INJECT(MainlandBlockCompletionRewardModel(int blockId, IMainlandSystemStateModel& state,
                                               const IMainlandData& mainland,
                                               ISuperFeatureSavegamePersistence& persistence,
                                               ITransactionHandlerService& reports, const ItemTransactionLines& lines,
                                               Lazy<IConsumableItemModelPool> items, ILogger& logger));

  ReadOnlyProperty<MainlandBlockCompletionRewardState> State() const override { return state_; }
  const MainlandBlockCompletionRewardData& RewardData() const override { return data_; }
  int LevelRequirement() const override;
  // Hands out the item itself, not a copy, and the item is not owned by this model.
  IConsumable& RewardConsumable() const override { return consumable_; }
  bool ClaimReward() override;

 private:
  void UpdateState();

  int blockId_;
  IMainlandSystemStateModel& mainlandState_;
  const IMainlandData& mainland_;
  ISuperFeatureSavegamePersistence& persistence_;
  ITransactionHandlerService& reports_;
  const ItemTransactionLines& lines_;
  ILogger& logger_;
  // Declared before the consumable on purpose of order: members are initialised in declaration
  // order, so the item's lookup can read this data.
  MainlandBlockCompletionRewardData data_;
  // A reference must be bound during construction, and the lazy item pool is not kept. The item is
  // therefore resolved while the reward is built, so a reward may be requested only once the items
  // can be loaded.
  IConsumable& consumable_;
  ReactiveProperty<MainlandBlockCompletionRewardState> state_;
};

// A super mine with its tiers.
class MainlandMineSelectModel final : public IMainlandMineSelectModel {
 public:
  // Takes over the container, which must not be null because its getter dereferences it unchecked.
  // The mainland data is not stored, so block and order are fixed from construction on.
  MainlandMineSelectModel(int superMineId, const IMainlandData& mainland,
                          std::unique_ptr<IMainlandRewardModelContainer> container);

  MainlandBlockType GetBlockName() const override { return block_; }
  int SuperMineId() const override { return superMineId_; }
  IMainlandRewardModelContainer& RewardModelContainer() const override { return *container_; }
  int SuperMineOrder() const override { return order_; }

 private:
  int superMineId_;
  int order_;
  MainlandBlockType block_;
  std::unique_ptr<IMainlandRewardModelContainer> container_;
};

// All super mines' select models, in level order.
class MainlandMineSelectModels final : public Implements<IMainlandMineSelectModels> {
 public:
  // Owns the select models. Growing the vector moves only the owning pointers, so a pointer to a
  // model stays valid until its entry is removed. Whoever fills the vector has to keep the level
  // order.
  std::vector<std::unique_ptr<IMainlandMineSelectModel>> Models;

  IMainlandMineSelectModel* Find(int superMineId) const override;
};

// Ends the super mine being played, and starts or enters one from the mainland's panels.
class MainlandMineCompletionModel final
    : public Implements<AbstractModel, IMainlandMineCompletionModel, IMainlandMineEntryModel> {
 public:
  LW_INJECT(MainlandMineCompletionModel(IMainlandSystemStateModel& state, MainlandMineSelectModels& selects,
                                        IMainlandData& mainland, ILogger& logger, INextMineActionService& nextMine,
                                        IMineSwitchService& mineSwitch, InterSceneStateModel& interScene,
                                        ISelectedSavegameService& selected, MapModel& map));

  void EndMainlandMine() override;
  bool StartMainlandMine(int superMineId) override;
  void EnterActiveMainlandMine() override;

 private:
  IMainlandSystemStateModel& state_;
  const MainlandMineSelectModels& selects_;
  const IMainlandData& mainland_;
  ILogger& logger_;
  INextMineActionService& nextMine_;
  IMineSwitchService& switch_;
  InterSceneStateModel& interScene_;
  ISelectedSavegameService& selected_;
  MapModel& map_;
  // A plain flag without a default, so the constructor must set it before any method reads it.
  // Nothing can subscribe to it.
  bool inSuperMine_;
};

}  // namespace lw
