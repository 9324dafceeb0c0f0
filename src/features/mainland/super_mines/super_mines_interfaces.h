#pragma once

#include <vector>

#include "domain/cash_type.h"
#include "domain/mainland_types.h"
#include "engine/clock/date_time.h"
#include "engine/reactive/collection.h"
#include "engine/reactive/property.h"
#include "items/items_interfaces.h"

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
// throws KeyNotFoundError.
class IMainlandData {
 public:
  virtual ~IMainlandData() = default;

  // The level order: by block, then difficulty, then id.
  virtual const std::vector<int>& OrderedSuperMinesIds() const = 0;
  virtual int GetMineOrder(int superMineId) const = 0;
  // Throws ArgumentOutOfRangeError after the last.
  virtual int GetNextSuperMineId(int currentId) const = 0;
  virtual int GetLastSuperMineId() const = 0;
  virtual int MinesPerBlock() const = 0;
  // 1-based.
  virtual int GetMainlandLevel(int mainlandMineId) const = 0;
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

  virtual double GetDifficulty(int superMineId) const = 0;
  virtual double GetTimeDifficulty(int superMineId) const = 0;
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
