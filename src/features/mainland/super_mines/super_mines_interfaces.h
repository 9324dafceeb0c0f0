#pragma once

#include <map>
#include <string>
#include <vector>

#include "domain/cash_type.h"
#include "domain/mainland_types.h"
#include "domain/mine_types.h"
#include "engine/assets/sprite.h"
#include "engine/clock/date_time.h"
#include "engine/container/inject.h"
#include "engine/reactive/collection.h"
#include "engine/reactive/property.h"
#include "items/items_interfaces.h"
#include "mine/economy/economy_interfaces.h"

// The mainland: a continent of super mines in blocks, whose reward tiers pay the gems of the super managers.

namespace lw {

// One reward tier of one super mine.
struct SuperMineRewardEntryData {
  int RewardTier = 0;
  int MaxRewardTier = 0;
  int RequiredShaft = 0;
  int RequiredShaftLevel = 0;
  int RequiredTotalLevel = 0;
  double GreenGems = 0;
  double IceGems = 0;
  double FireGems = 0;
};

// The item that completing a block pays.
struct MainlandBlockCompletionRewardData {
  int ItemId = 0;
  int Amount = 0;
  ConsumableType Type{};
};

// The mainland's balancing tables. Ids are super-mine ids, which are mine ids; an id or block that the tables lack
// throws KeyNotFoundError. The difficulties and a mine's level number are the economy's questions (ISuperMineLevels).
class IMainlandData : public Implements<ISuperMineLevels> {
 public:
  virtual ~IMainlandData() = default;

  // The level order: by block, then difficulty, then id.
  virtual const std::vector<int>& OrderedSuperMinesIds() const = 0;
  virtual int GetMineOrder(int superMineId) const = 0;
  // Throws ArgumentOutOfRangeError after the last.
  virtual int GetNextSuperMineId(int currentId) const = 0;
  virtual int GetLastSuperMineId() const = 0;
  virtual int MinesPerBlock() const = 0;
  // -1 for an id outside the order.
  virtual int GetPositionWithinBlock(int mainlandMineId) const = 0;

  virtual const std::vector<SuperMineRewardEntryData>& GetRewardEntries(int mineId) const = 0;
  virtual double GetTotalFireGemsForMine(int mineId) const = 0;
  virtual double GetTotalIceGemsForMine(int mineId) const = 0;
  virtual double GetTotalGreenGemsForMine(int mineId) const = 0;
  // What the best mine at or below the highest unlocked one pays of that gem in all, times the factor; 0 for none.
  virtual double GetGemsFromBestUnlockedMine(GemType gemType, int latestUnlockedMineId,
                                             double gemBonusFactor) const = 0;

  // Prices: the mainland's own in regular cash, and each mine's.
  virtual double GetMainlandUnlockCost() const = 0;
  virtual double GetUnlockCost(int superMineId) const = 0;
  virtual CashType GetUnlockCurrency(int superMineId) const = 0;

  virtual MainlandDifficulty GetDifficultyType(int superMineId) const = 0;

  // The blocks; their mine lists keep table order.
  virtual int GetBlockId(int superMineId) const = 0;
  virtual MainlandBlockType GetBlockNameByMineId(int mainlandMineId) const = 0;
  virtual MainlandBlockType GetBlockName(int superMineBlockId) const = 0;
  virtual std::vector<int> GetSuperMineBlockIds() const = 0;
  virtual const std::vector<int>& MainlandMineIdsOfBlock(int blockId) const = 0;
  virtual int GetFirstMineOfDifficulty(MainlandDifficulty difficulty, int blockId) const = 0;
  virtual int GetLastMineOfDifficulty(MainlandDifficulty difficulty, int blockId) const = 0;
  virtual bool IsLastMainlandMineInBlock(int mineId) const = 0;
  virtual std::vector<GemType> GetDisplayedGemTypes(MainlandDifficulty difficulty, int blockId) const = 0;
  virtual std::vector<CashType> GetBlockUnlockCurrencies(int blockId) const = 0;
  virtual MainlandBlockCompletionRewardData GetBlockCompletionReward(int superMineBlockId) const = 0;
  virtual int GetLastMainlandLevelInBlock(int blockId) const = 0;
};

// Where a super mine stands in the player's progress.
LW_ENUM(MainlandMineState, FutureMine = 0, Unlockable = 1, Unlocked = 2, Active = 3, Finished = 4);

// A block's completion reward: claimable once the block is finished, then claimed once.
LW_ENUM(MainlandBlockCompletionRewardState, Locked = 0, Unlocked = 1, Collected = 2);

// Every top tier asks this total level (30 shafts at 800, elevator and warehouse at 2400); only such a tier completes
// a mine.
inline constexpr int MaxSuperMineTotalLevel = 28800;

// What one reward tier pays: its gems, rescaled in place by the gem bonus, and whether ending the mine with it reached
// gives the mine's star and opens the next super mine.
struct MainlandRewardData {
  std::map<GemType, double> GemRewards;
  bool ShouldAwardAStar = false;
  bool ShouldAwardNextMineUnlock = false;
};

// One reward tier of a mine, with its requirements on the played mine.
class IMineRewardModel {
 public:
  virtual ~IMineRewardModel() = default;

  virtual ReadOnlyProperty<bool> IsRewardUnlocked() const = 0;
  // The final tier: reached only when everything is maxed out.
  virtual bool IsMaxEventReward() const = 0;
  virtual int RequiredShaft() const = 0;
  virtual int RequiredShaftLevel() const = 0;
  virtual int RequiredTotalLevel() const = 0;
  // Pays the tier when it is reached; false, paying nothing, while it is open. Paid before or not is the caller's care.
  virtual bool TryGiveRewardsToPlayer(bool immediately) = 0;
  virtual bool IsAchievable() const = 0;
};

class IMainlandMineRewardModel : public IMineRewardModel {
 public:
  virtual int MineId() const = 0;
  virtual int Tier() const = 0;
  // By gem type, in the order RegularGem, IceGem, FireGem; always holds all three.
  virtual const std::map<GemType, double>& GemsRewards() const = 0;
  virtual bool ShouldAwardAStar() const = 0;
  virtual bool ShouldAwardNextSuperMineUnlock() const = 0;
};

// A super mine's reward tiers, in table order, and which of them were paid.
class IMainlandRewardModelContainer {
 public:
  virtual ~IMainlandRewardModelContainer() = default;

  // Some reached tier carries the star.
  virtual bool StarRewardUnlocked() const = 0;
  // Made on first access.
  virtual const std::vector<IMainlandMineRewardModel*>& RewardModels() const = 0;
  virtual int UnlockedRewards() const = 0;
  // True for a mine without tiers.
  virtual bool AllRewardsUnlocked() const = 0;
  virtual bool ShouldAwardAStar() const = 0;
  virtual bool ShouldAwardNextSuperMineUnlock() const = 0;
  virtual double GetTotalGemsForAllObjectives(GemType gemType) const = 0;
  virtual double GetTotalGemsForUnlockedObjectives(GemType gemType) const = 0;
  virtual bool RewardWasAlreadyClaimed(int tier) const = 0;
  // Pays every reached tier not paid yet, once.
  virtual void GiveOutstandingRewardsToPlayerIfUnlocked() = 0;
};

// What a super mine pays of each gem in all, with the gem bonus, kept current.
class IMainlandMineRewards {
 public:
  virtual ~IMainlandMineRewards() = default;

  virtual ReadOnlyProperty<double> GreenGems() const = 0;
  virtual ReadOnlyProperty<double> BlueGems() const = 0;
  virtual ReadOnlyProperty<double> RedGems() const = 0;
};

// One super mine as a level of the mainland panel. One instance per mine for the game level.
class IMainlandLevelModel {
 public:
  virtual ~IMainlandLevelModel() = default;

  virtual ReadOnlyProperty<MainlandMineState> State() const = 0;
  virtual ReadOnlyProperty<bool> IsUnlockAffordable() const = 0;
  virtual int MainlandMineId() const = 0;
  virtual int Level() const = 0;
  // "Level 3", in the current language.
  virtual const std::string& LevelName() const = 0;
  virtual const IMainlandMineRewards& Rewards() const = 0;
  virtual double UnlockCost() const = 0;
  virtual CashType UnlockCurrency() const = 0;
  // Buys the mine with its unlock price; false, changing nothing, when it cannot be bought now.
  virtual bool Unlock() = 0;
  // Plays the mine: reloads the game scene in it, or closes the mine panels when the player is in it already.
  virtual void Enter() = 0;
};

// A block's completion reward.
class IMainlandBlockCompletionRewardModel {
 public:
  virtual ~IMainlandBlockCompletionRewardModel() = default;

  virtual ReadOnlyProperty<MainlandBlockCompletionRewardState> State() const = 0;
  virtual const MainlandBlockCompletionRewardData& RewardData() const = 0;
  // The mainland level of the block's last mine.
  virtual int LevelRequirement() const = 0;
  virtual IConsumable& RewardConsumable() const = 0;
  // Grants the item once, while Unlocked; else logs and grants nothing. Whether it paid.
  virtual bool ClaimReward() = 0;
};

// The mainland's stored progress, what follows from it, and the per-mine and per-block models.
class IMainlandSystemStateModel {
 public:
  virtual ~IMainlandSystemStateModel() = default;

  // 0 when no super mine is being played.
  virtual ReadOnlyProperty<int> ActiveSuperMineId() const = 0;
  virtual ReadOnlyProperty<int> HighestUnlockedSuperMineId() const = 0;
  virtual ReadOnlyProperty<bool> WasLastUnlockedMineVisited() const = 0;
  virtual ReadOnlyProperty<bool> WasLastUnlockedMineCompleted() const = 0;
  // The block reached: that of the next mine once the highest one is completed.
  virtual ReadOnlyProperty<int> HighestUnlockedBlockId() const = 0;
  virtual ReadOnlyProperty<int> AmountOfCompletedMainlandLevels() const = 0;
  virtual ReadOnlyProperty<bool> AllMainlandLevelsCompleted() const = 0;
  // The same instance on every call.
  virtual IMainlandLevelModel& Level(int mainlandMineId) = 0;
  virtual void CheatSetUnlockedMineCompletedToTrue() = 0;
  // Makes the mine the highest unlocked one and clears the visited and completed flags; false when it is not beyond
  // the highest already. The caller checks and pays the price.
  virtual bool UnlockMine(int mineId) = 0;
  // The same instance on every call.
  virtual IMainlandBlockCompletionRewardModel& CompletionRewardModel(int blockId) = 0;
};

// A super mine with its reward tiers, one per mine and game level.
class IMainlandMineSelectModel {
 public:
  virtual ~IMainlandMineSelectModel() = default;

  virtual MainlandBlockType GetBlockName() const = 0;
  virtual int SuperMineId() const = 0;
  virtual IMainlandRewardModelContainer& RewardModelContainer() const = 0;
  // Its place within its difficulty in its block, from 0.
  virtual int SuperMineOrder() const = 0;
};

// Ends the super mine being played: pays its open tiers and sends the player back.
class IMainlandMineCompletionModel {
 public:
  virtual ~IMainlandMineCompletionModel() = default;

  virtual void EndMainlandMine() = 0;
};

// Starting and entering super mines from the mainland's panels.
class IMainlandMineEntryModel {
 public:
  virtual ~IMainlandMineEntryModel() = default;

  // Starts the super mine afresh with 10 of each shard and enters it; false, changing nothing, while another is active.
  virtual bool StartMainlandMine(int superMineId) = 0;
  // Back into the active super mine: closes the mine panels when the player is in it already.
  virtual void EnterActiveMainlandMine() = 0;
};

// Every super mine's select model, by id.
class IMainlandMineSelectModels {
 public:
  virtual ~IMainlandMineSelectModels() = default;

  // Null for a mine that is no super mine.
  virtual IMainlandMineSelectModel* Find(int superMineId) const = 0;
};

// The art of the super mine whose game scene was built last (ISuperMineLook): its block's continent and its
// difficulty's ore, each absent before the first super mine or when its asset is missing. Also the mainland panel's
// art by block and difficulty; a block or difficulty without art gives an empty sprite.
class IMainlandProxyService : public Implements<ISuperMineLook> {
 public:
  // "Mainland/SharedResources/Normal/" and so on by shard resource; empty, with an Error line, for other resources.
  virtual std::string DifficultyLevelFolderPath(MineResource resource) const = 0;

  virtual Sprite GetBackgroundForBlock(MainlandBlockType block) const = 0;
  virtual Sprite GetSkyForBlock(MainlandBlockType block) const = 0;
  virtual Sprite GetManagerCharacterForDifficulty(MainlandDifficulty difficulty) const = 0;
};

// The prices of missing gems in super cash.
class IBuyMissingGemsData {
 public:
  virtual ~IBuyMissingGemsData() = default;

  virtual int MinGemSuperCashCostLimit() const = 0;
  virtual int MaxGemSuperCashCostLimit() const = 0;
  virtual int GetSuperCashCostMultiplierForGem(GemType gemType) const = 0;
  virtual double GetGemCostExponent(GemType gemType) const = 0;
};

// The mainland's first-time progress and reminders, written to their record at every change.
class ISuperFeatureSavegamePersistence {
 public:
  virtual ~ISuperFeatureSavegamePersistence() = default;

  virtual ReactiveProperty<bool> IsTutorialMainlandMineStarted() const = 0;
  virtual ReactiveProperty<bool> IsTutorialMainlandMineCompleted() const = 0;
  virtual ReactiveProperty<bool> IsTutorialMainlandMineEnded() const = 0;
  virtual ReactiveProperty<bool> ShowReengagementBubble() const = 0;
  virtual ReadOnlyProperty<DateTime> LastEngagedTime() const = 0;
  virtual ReadOnlyProperty<DateTime> ReengagementPanelLastShownTimestamp() const = 0;
  virtual ReadOnlyCollection<int> CollectedRewardsForBlockIds() const = 0;
  // As it was when the game level was built.
  virtual ReadOnlyProperty<bool> HasAssignedFirstSuperManager() const = 0;

  virtual void ResetLastEngagedTime() = 0;
  virtual void MarkReengagementPanelShown() = 0;
  virtual void SetBlockCompletionRewardAsClaimed(int blockId) = 0;
};

}  // namespace lw
