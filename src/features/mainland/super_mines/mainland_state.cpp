/*
 * Keeps the player's progress through the super mines, and builds on it the levels' states and
 * unlocking, the block rewards, and the starting and ending of a mine. Progress lives in reactive
 * values that write each change through to the savegame; levels and block rewards subscribe to
 * them and work out their own state. Starting and ending are published as events, and the progress
 * model changes the active mine and the completion flag in answer. The highest unlocked id and its
 * completed flag belong together: only both show how far the player is.
 */
#include "features/mainland/super_mines/mainland_state.h"

#include <algorithm>

#include "analytics/analytics_context.h"
#include "analytics/transactions.h"
#include "engine/core/errors.h"
#include "features/mainland/super_mines/mainland_rewards.h"
#include "features/mainland/super_mines/super_mines_events.h"
#include "items/consumables/item_transactions.h"
#include "items/owned_once.h"
#include "localization/script_localization.h"
#include "map/model/map_events.h"
#include "map/model/map_model.h"
#include "map/model/mine_switch.h"
#include "mine/economy/cash_model.h"
#include "savegame/model/inter_scene_state.h"
#include "savegame/model/mainland_records.h"
#include "savegame/model/mine_records.h"
#include "savegame/model/selected_savegame_service.h"
#include "utility/logging/logger.h"

namespace lw {
namespace {

bool Contains(const std::vector<int>& ids, int id) {
  return std::ranges::find(ids, id) != ids.end();
}

}  // namespace

MainlandSystemStateModel::MainlandSystemStateModel(SuperMineSystemStateSavegame& record, const IMainlandData& mainland,
                                                   RecordList<MineSavegame>& mines, ILogger& logger,
                                                   LevelFactory makeLevel, BlockRewardFactory makeBlockReward)
    : record_(record),
      mainland_(mainland),
      mines_(mines),
      makeLevel_(std::move(makeLevel)),
      makeBlockReward_(std::move(makeBlockReward)) {
  // Has to come before the values are copied from the record, or they would carry the unknown ids
  // on.
  MendUnknownIds(logger);
  active_.Set(record.ActiveSuperMineId);
  highest_.Set(record.HighestUnlockedSuperMineId);
  visited_.Set(record.WasLastUnlockedMineVisited);
  completed_.Set(record.WasLastUnlockedMineCompleted);
  // Subscribed after the stored values are in place, so from here on each change reaches the
  // record at once.
  WriteThrough();
  Merge(highest_.AsUnit(), completed_.AsUnit()).Subscribe(Disposer(), [this] { UpdateDerivedValues(); });
  // Called directly so that the derived values are set by the end of construction, whether or not
  // the merged stream fires on subscription.
  UpdateDerivedValues();

  Subscribe<StartSuperMineEvent>([this](const StartSuperMineEvent& event) {
    // The visited flag speaks only of the highest mine, so replaying an earlier one leaves it
    // alone.
    if (event.NewActiveSuperMine == highest_.Value() && !visited_.Value()) visited_.Set(true);
    active_.Set(event.NewActiveSuperMine);
  });
  Subscribe<MainlandMineEndedEvent>(
      [this](const MainlandMineEndedEvent& event) { OnMineEnded(event.MineId, event.IsFirstTimeCompletion); });
  Subscribe<OnCheatHighestUnlockedSuperMine>(
      [this](const OnCheatHighestUnlockedSuperMine& event) { highest_.Set(event.HighestUnlocked); });
}

// An active id that nothing knows would block every start, and an unknown highest one every derived value.
void MainlandSystemStateModel::MendUnknownIds(ILogger& logger) {
  const std::vector<int>& ids = mainland_.OrderedSuperMinesIds();
  // Without a table there is nothing to check the ids against, so the record is left as it is.
  if (ids.empty()) return;
  // Zero stands for no active mine and needs no mending.
  if (record_.ActiveSuperMineId != 0 && !Contains(ids, record_.ActiveSuperMineId)) {
    logger.Warning("The active super mine {0} is unknown; no super mine is active now", record_.ActiveSuperMineId);
    record_.ActiveSuperMineId = 0;
  }
  if (!Contains(ids, record_.HighestUnlockedSuperMineId)) {
    // A savegame from before the mainland keeps none yet: it starts at the first without a word.
    if (record_.HighestUnlockedSuperMineId != 0) {
      logger.Warning("The highest unlocked super mine {0} is unknown; it is the first one now",
                     record_.HighestUnlockedSuperMineId);
    }
    record_.HighestUnlockedSuperMineId = ids.front();
    // Both flags described the unknown mine and would be wrong for the first one, which would
    // otherwise count as visited or completed.
    record_.WasLastUnlockedMineVisited = false;
    record_.WasLastUnlockedMineCompleted = false;
  }
}

void MainlandSystemStateModel::WriteThrough() {
  active_.Subscribe(Disposer(), [this](int id) { record_.ActiveSuperMineId = id; });
  highest_.Subscribe(Disposer(), [this](int id) { record_.HighestUnlockedSuperMineId = id; });
  visited_.Subscribe(Disposer(), [this](bool visited) { record_.WasLastUnlockedMineVisited = visited; });
  completed_.Subscribe(Disposer(), [this](bool completed) { record_.WasLastUnlockedMineCompleted = completed; });
}

void MainlandSystemStateModel::UpdateDerivedValues() {
  const std::vector<int>& ids = mainland_.OrderedSuperMinesIds();
  if (ids.empty()) return;
  const int highest = highest_.Value();
  const bool completed = completed_.Value();
  // Once the highest mine is completed, the block of the next one counts as reached, even before
  // that mine is unlocked. Finishing the last mine of a block thus opens that block's reward. The
  // last mine has no next one, so it stands for itself.
  const int frontier =
      completed && highest != mainland_.GetLastSuperMineId() ? mainland_.GetNextSuperMineId(highest) : highest;
  highestBlock_.Set(mainland_.GetBlockId(frontier));

  // Relies on the ids being in ascending order. With ids 101, 102 and 103 and 102 as the highest,
  // two ids lead: two levels are completed if 102 is, otherwise one.
  int leading = 0;
  while (leading < std::ssize(ids) && ids[leading] <= highest) ++leading;
  // The floor of zero covers a highest id below the first one, where no id leads.
  const int completedLevels = completed ? leading : std::max(0, leading - 1);
  completedLevels_.Set(completedLevels);
  allCompleted_.Set(completedLevels == std::ssize(ids));
}

bool MainlandSystemStateModel::UnlockMine(int mineId) {
  // Progress only moves up: an id at or below the highest is refused, so a caller can tell that
  // nothing was unlocked.
  if (highest_.Value() >= mineId) return false;
  // The flags are cleared before the id moves. In the other order the new mine would briefly count
  // as completed, and if it were the last, all levels would, which would open block rewards too
  // early.
  visited_.Set(false);
  completed_.Set(false);
  highest_.Set(mineId);
  return true;
}

void MainlandSystemStateModel::OnMineEnded(int mineId, bool isFirstTimeCompletion) {
  // Replaying an earlier mine, or ending the highest without a first completion, leaves the
  // progress unchanged.
  if (highest_.Value() == mineId && isFirstTimeCompletion) completed_.Set(true);
  // The mine's record goes before the active id is cleared, so those who react to the id no longer
  // find it in the list.
  std::erase_if(mines_, [mineId](const auto& mine) { return mine->MineNumber == mineId; });
  active_.Set(0);
}

IMainlandLevelModel& MainlandSystemStateModel::Level(int mainlandMineId) {
  // The lookup inserts a null pointer for a new id, which marks a level not yet made; later calls
  // return the same model.
  IMainlandLevelModel*& level = levels_[mainlandMineId];
  if (!level) level = &makeLevel_.Create(mainlandMineId, *this);
  return *level;
}

IMainlandBlockCompletionRewardModel& MainlandSystemStateModel::CompletionRewardModel(int blockId) {
  // Made on first request and then kept, as the levels are, so each block has one model and one
  // state.
  IMainlandBlockCompletionRewardModel*& reward = blockRewards_[blockId];
  if (!reward) reward = &makeBlockReward_.Create(blockId, *this);
  return *reward;
}

MainlandLevelModel::MainlandLevelModel(int mineId, IMainlandSystemStateModel& state, const IMainlandData& mainland,
                                       IBonusTree& bonuses, ISelectedSavegameService& selected,
                                       IMineSwitchService& mineSwitch, ICashModel& cash)
    : mineId_(mineId),
      mainlandState_(state),
      mainland_(mainland),
      selected_(selected),
      switch_(mineSwitch),
      cash_(cash),
      rewards_(std::make_unique<MainlandMineRewards>(mainland, bonuses, mineId)),
      level_(mainland.GetMainlandLevel(mineId)),
      levelName_(ScriptLocalization::Get("Level {0}", level_)),
      unlockCost_(mainland.GetUnlockCost(mineId)),
      unlockCurrency_(mainland.GetUnlockCurrency(mineId)) {
  // The state depends on all three values, so a change to one of them works it out afresh from the
  // current values of all.
  Merge(state.ActiveSuperMineId().AsUnit(), state.HighestUnlockedSuperMineId().AsUnit(),
        state.WasLastUnlockedMineCompleted().AsUnit())
      .Subscribe(Disposer(), [this] {
        state_.Set(StateOf(mineId_, mainlandState_.ActiveSuperMineId().Value(),
                           mainlandState_.HighestUnlockedSuperMineId().Value(),
                           mainlandState_.WasLastUnlockedMineCompleted().Value(), mainland_));
      });
  cash.GetCash(unlockCurrency_).Subscribe(Disposer(), [this](double balance) {
    // A balance equal to the cost is enough.
    affordable_.Set(balance >= unlockCost_);
  });
}

// With 101, 102 and 103 in the table, 102 the highest and none active: if 102 is completed, 101
// and 102 are Finished and 103 is Unlockable; if not, 102 is Unlocked and 103 is a FutureMine.
// Being active outranks all of these.
MainlandMineState MainlandLevelModel::StateOf(int mineId, int active, int highest, bool completed,
                                              const IMainlandData& mainland) {
  const int last = mainland.GetLastSuperMineId();
  if (active == mineId) return MainlandMineState::Active;
  // The last mine stays Unlocked even when completed, since no later mine can take its place as
  // the highest.
  if (highest == mineId) return completed && highest < last ? MainlandMineState::Finished : MainlandMineState::Unlocked;
  const MainlandMineState beforeOrAfter =
      highest < mineId ? MainlandMineState::FutureMine : MainlandMineState::Finished;
  // Past this point a next mine exists, so it can be asked for.
  if (highest >= last) return beforeOrAfter;
  if (completed && mainland.GetNextSuperMineId(highest) == mineId) return MainlandMineState::Unlockable;
  return beforeOrAfter;
}

bool MainlandLevelModel::Unlock() {
  if (!affordable_.Value() || !mainlandState_.WasLastUnlockedMineCompleted().Value()) return false;
  // Fetched again for the current balance, and used below to take the price.
  const CashBalance balance = cash_.GetCash(unlockCurrency_);
  // Checked again here: the price leaves the balance only when it covers it.
  if (balance.Value() < unlockCost_ || !mainlandState_.UnlockMine(mineId_)) return false;
  // Paid only after UnlockMine has agreed, so a refused unlock costs nothing.
  balance.Set(balance.Value() - unlockCost_);
  return true;
}

void MainlandLevelModel::Enter() {
  // The player is already in this mine, so closing the panels is enough and no switch is made.
  if (selected_.SelectedMineNumber() == mineId_) {
    Publish(CloseAllMinePanelsCommand{});
    return;
  }
  switch_.SwitchToMainlandMine(mineId_, true);
}

MainlandBlockCompletionRewardModel::MainlandBlockCompletionRewardModel(
    int blockId, IMainlandSystemStateModel& state, const IMainlandData& mainland,
    ISuperFeatureSavegamePersistence& persistence, ITransactionHandlerService& reports,
    const ItemTransactionLines& lines, Lazy<IConsumableItemModelPool> items, ILogger& logger)
    : blockId_(blockId),
      mainlandState_(state),
      mainland_(mainland),
      persistence_(persistence),
      reports_(reports),
      lines_(lines),
      logger_(logger),
      data_(mainland.GetBlockCompletionReward(blockId)),
      consumable_([&]() -> IConsumable& {
        // Reads data_, so data_ must stay declared before consumable_ in the class: members are
        // initialised in order of declaration. An unknown item throws here, so no model exists
        // whose reward could not be given.
        IConsumableItem* item = items->GetConsumableItem(data_.ItemId);
        if (!item) {
          throw ContentError(
              "tables/SuperMineBlockConfig.csv", 0,
              "the block " + std::to_string(blockId) + " pays the unknown item " + std::to_string(data_.ItemId));
        }
        return item->Consumable();
      }()) {
  // The claimed list is watched as well, so claiming a reward moves the state to Collected without
  // a further call.
  Merge(state.HighestUnlockedBlockId().AsUnit(),
        persistence.CollectedRewardsForBlockIds().ObserveCountChanged().AsUnit(),
        state.AllMainlandLevelsCompleted().AsUnit())
      .Subscribe(Disposer(), [this] { UpdateState(); });
  UpdateState();
}

void MainlandBlockCompletionRewardModel::UpdateState() {
  const std::vector<int>& claimed = persistence_.CollectedRewardsForBlockIds().Items();
  // Tested first, because a claimed block usually meets the condition for Unlocked too and would
  // otherwise be offered again.
  if (std::ranges::find(claimed, blockId_) != claimed.end()) {
    state_.Set(MainlandBlockCompletionRewardState::Collected);
  } else if (blockId_ < mainlandState_.HighestUnlockedBlockId().Value() ||
             mainlandState_.AllMainlandLevelsCompleted().Value()) {
    // With block 2 as the highest, block 1 is open. The last block has no later one to pass it, so
    // it opens only when all levels are completed.
    state_.Set(MainlandBlockCompletionRewardState::Unlocked);
  } else {
    state_.Set(MainlandBlockCompletionRewardState::Locked);
  }
}

int MainlandBlockCompletionRewardModel::LevelRequirement() const {
  return mainland_.GetLastMainlandLevelInBlock(blockId_);
}

bool MainlandBlockCompletionRewardModel::ClaimReward() {
  // Refuses both a locked reward and one already collected.
  if (state_.Value() != MainlandBlockCompletionRewardState::Unlocked) {
    logger_.Error("Cannot collect reward");
    return false;
  }
  // A thing owned once that the player has already would be given as nothing: the reward stays to be taken.
  if (IsOwnedAlready(consumable_)) {
    logger_.Error("The reward of block {0}, {1}, is owned already; it is not marked given", blockId_,
                  consumable_.Name());
    return false;
  }
  // Claimed first: the reward is never granted twice, even when a grant below fails.
  persistence_.SetBlockCompletionRewardAsClaimed(blockId_);
  // A negative amount counts as zero: the block is still marked claimed, but nothing is received.
  const int amount = std::max(0, data_.Amount);
  for (int n = 0; n < amount; ++n) consumable_.Receive(ConsumableContext::MainlandBlockCompletionReward);
  // The same item is listed once per unit given, so an amount of 3 is reported as three entries.
  const std::vector<const IConsumable*> items(static_cast<std::size_t>(amount), &consumable_);
  reports_.OnTransaction(TransactionSource::ReceiveMainlandBlockReward, {}, lines_.ConsumablesToTransactionData(items),
                         AnalyticsContextGenerator::MainlandBlockCompleted(blockId_));
  return true;
}

MainlandMineSelectModel::MainlandMineSelectModel(int superMineId, const IMainlandData& mainland,
                                                 std::unique_ptr<IMainlandRewardModelContainer> container)
    : superMineId_(superMineId),
      order_(mainland.GetMineOrder(superMineId)),
      block_(mainland.GetBlockNameByMineId(superMineId)),
      container_(std::move(container)) {}

// Gives null for an id without a model, which the callers below take as a mine that cannot be
// ended or started.
IMainlandMineSelectModel* MainlandMineSelectModels::Find(int superMineId) const {
  const auto found =
      std::ranges::find_if(Models, [superMineId](const auto& model) { return model->SuperMineId() == superMineId; });
  return found == Models.end() ? nullptr : found->get();
}

MainlandMineCompletionModel::MainlandMineCompletionModel(IMainlandSystemStateModel& state,
                                                         MainlandMineSelectModels& selects, IMainlandData& mainland,
                                                         ILogger& logger, INextMineActionService& nextMine,
                                                         IMineSwitchService& mineSwitch,
                                                         InterSceneStateModel& interScene,
                                                         ISelectedSavegameService& selected, MapModel& map)
    : state_(state),
      selects_(selects),
      mainland_(mainland),
      logger_(logger),
      nextMine_(nextMine),
      switch_(mineSwitch),
      interScene_(interScene),
      selected_(selected),
      map_(map),
      inSuperMine_(state.ActiveSuperMineId().Value() != 0 &&
                   selected.SelectedMineNumber() == state.ActiveSuperMineId().Value()) {}

// Ends the active mine in a fixed order: read the star, pay the outstanding tiers, set the flags
// for the next scene, then announce the end. The announcement clears the active id and the mine's
// record, so what depends on them has to be done before.
void MainlandMineCompletionModel::EndMainlandMine() {
  IMainlandMineSelectModel* active = selects_.Find(state_.ActiveSuperMineId().Value());
  if (!active) {
    logger_.Warning("No super mine is active to end");
    return;
  }
  IMainlandRewardModelContainer& rewards = active->RewardModelContainer();
  bool firstTime = false;
  // With no tier reached, the mine still ends, but without pay and not as a first completion.
  if (rewards.UnlockedRewards() > 0) {
    // Read before the end is announced, since the tiers drop their star on a first completion.
    firstTime = rewards.StarRewardUnlocked();
    rewards.GiveOutstandingRewardsToPlayerIfUnlocked();
  }

  InterSceneStateModel& flags = interScene_;
  flags.ShouldOpenMainlandMinePanel = inSuperMine_;
  // Nothing is unlocked after the last mine, so its end leaves both celebration flags untouched.
  if (active->SuperMineId() != mainland_.GetLastSuperMineId()) {
    flags.ShouldPlayLevelUnlockCelebration = firstTime;
    flags.ShouldPlayBlockUnlockCelebration =
        firstTime && mainland_.IsLastMainlandMineInBlock(state_.HighestUnlockedSuperMineId().Value());
  }

  // Copies the id and the result into the event, so it can be delivered later without asking this
  // scene's models.
  const MainlandMineEndedEvent ended{.MineId = active->SuperMineId(), .IsFirstTimeCompletion = firstTime};
  // Settled when this model was built: outside the super mine the scene stays, so the event can go
  // out at once.
  if (!inSuperMine_) {
    Publish(ended);
    return;
  }
  // Handed over before the switch is requested, so that it is already waiting when the coal mine
  // is entered.
  nextMine_.PublishOnNextMine(ended);
  switch_.SwitchTo(MineResource::Coal, true);
}

bool MainlandMineCompletionModel::StartMainlandMine(int superMineId) {
  // Only one super mine can be active; it has to be ended before another starts.
  if (state_.ActiveSuperMineId().Value() != 0) return false;
  // Mines below the highest are allowed, so an earlier one can be played again.
  if (!selects_.Find(superMineId) || superMineId > state_.HighestUnlockedSuperMineId().Value()) {
    logger_.Error("The super mine {0} cannot be started", superMineId);
    return false;
  }
  // The old savegame is reset first. The event then makes the mine active and empties the list of
  // claimed tiers, and only after that is the mine entered, so it begins with its own id and no
  // claims.
  map_.ResetSuperMineSavegame();
  Publish(StartSuperMineEvent{superMineId});
  map_.EnterSuperMine(superMineId);
  return true;
}

void MainlandMineCompletionModel::EnterActiveMainlandMine() {
  const int active = state_.ActiveSuperMineId().Value();
  if (active == 0) return;
  // As with entering a level, a player already inside only has the panels closed.
  if (selected_.SelectedMineNumber() == active) {
    Publish(CloseAllMinePanelsCommand{});
    return;
  }
  map_.EnterSuperMine(active);
}

}  // namespace lw
