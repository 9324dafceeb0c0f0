#pragma once

#include <cstdint>
#include <map>
#include <optional>
#include <set>
#include <string>
#include <vector>

#include "domain/cash_type.h"
#include "domain/island_types.h"
#include "domain/mine_types.h"
#include "domain/tutorial_progress.h"
#include "engine/reactive/command.h"
#include "engine/reactive/observable.h"
#include "engine/reactive/property.h"
#include "tutorial_flags/island_unlock_interfaces.h"
#include "utility/promises/promise.h"

// The impossible island: timed mines played from scratch for one to three medals, paid in keys, whose medals open the
// gates to super managers.

namespace lw {

class IConsumable;

// ---------------------------------------------------------------------------------------------------------------------
// The tables. A reward tier t is worth 4 - t medals: tier 1 is the three-medal result, tier 3 the one-medal one.

inline constexpr int HighestImpossibleRewardTier = 3;

inline constexpr int MedalsOfTier(int tier) {
  return 4 - tier;
}

// The medal limits of each mine, in seconds from the start of a run. Throws KeyNotFoundError for a mine without a row.
class IMedalTimeData {
 public:
  virtual ~IMedalTimeData() = default;
  virtual std::int64_t SecondsForTier1(int mineId) const = 0;
  virtual std::int64_t SecondsForTier2(int mineId) const = 0;
};

// What the island itself costs.
class IImpossibleIslandUnlockCostData {
 public:
  virtual ~IImpossibleIslandUnlockCostData() = default;
  virtual lw::CashType CashType() const = 0;
  virtual double Amount() const = 0;
};

// The super manager behind a gate.
struct ImpossibleGateRewardData {
  int RewardItemId = 0;
};

// The gates, whose ids are those of the districts they close. Throws KeyNotFoundError for a gate without its rows.
class IImpossibleGatesData {
 public:
  virtual ~IImpossibleGatesData() = default;
  virtual const std::vector<int>& ImpossibleGateIds() const = 0;
  virtual int GetMedalCostToUnlock(int gateId) const = 0;
  virtual const ImpossibleGateRewardData& GetGateReward(int gateId) const = 0;
  virtual bool IsGateEnabled(int gateId) const = 0;
};

// The items of one mine and tier, by item id in the order the rows first named them.
struct ImpossibleRewardData {
  int AmountOfMedals = 1;
  std::vector<std::pair<int, int>> RewardAmountsById;
};

// Each mine's rewards and limits per tier.
class IImpossibleMinesRewardData {
 public:
  virtual ~IImpossibleMinesRewardData() = default;
  // Always 1, 2, 3.
  virtual std::vector<int> RewardTiers(int mineId) const = 0;
  // In seconds; tier 3 has no limit (the largest count).
  virtual std::int64_t GetTimeLimitForTier(int mineId, int tier) const = 0;
  // Tier 3 is an empty record worth one medal; tiers 1 and 2 throw KeyNotFoundError for a mine without rows.
  virtual ImpossibleRewardData GetRewardsForTier(int mineId, int tier) const = 0;
  // 0 when no reward names the item.
  virtual int GetMineIdForReward(int itemId) const = 0;
  // 3 when no reward names the item.
  virtual int GetTierForReward(int itemId) const = 0;
};

// ---------------------------------------------------------------------------------------------------------------------
// The run being played, with its clock.

class IActiveImpossibleMineModel {
 public:
  virtual ~IActiveImpossibleMineModel() = default;
  virtual int MineId() const = 0;
  // Counts real time from the start, closed or paused included, and stops at completion.
  virtual ReadOnlyProperty<std::int64_t> SecondsPassed() const = 0;
  // 3, 2 or 1: what a completion would earn now.
  virtual ReadOnlyProperty<int> AmountOfPossibleMedals() const = 0;
  // Until the possible medals drop; 0 once they can drop no further.
  virtual ReadOnlyProperty<std::int64_t> RemainingSecondsTillNextReward() const = 0;
  virtual ReadOnlyProperty<bool> IsComplete() const = 0;
};

class IActiveImpossibleMineProvider {
 public:
  virtual ~IActiveImpossibleMineProvider() = default;
  // Empty while no run is in progress; a new model for each run.
  virtual ReadOnlyProperty<IActiveImpossibleMineModel*> CurrentActiveMine() const = 0;
};

// One mine's tiers, and the medals unlocked counting the run in progress.
class IImpossibleMineRewardsModel {
 public:
  virtual ~IImpossibleMineRewardsModel() = default;
  // The stored best.
  virtual ReadOnlyProperty<int> RewardsCollected() const = 0;
  // The larger of the stored best and what the running run of this mine would earn now.
  virtual ReadOnlyProperty<int> RewardsUnlocked() const = 0;
  virtual std::vector<int> RewardTiers() const = 0;
  virtual std::int64_t GetTimeLimitForTier(int tier) const = 0;
  virtual ImpossibleRewardData GetRewardsForTier(int tier) const = 0;
};

// ---------------------------------------------------------------------------------------------------------------------
// The mines.

class IImpossibleMineModel {
 public:
  virtual ~IImpossibleMineModel() = default;
  virtual int Id() const = 0;
  virtual MineResource Resource() const = 0;
  // Revealed, and every key balance covers its price.
  virtual ReadOnlyProperty<bool> CanPurchase() const = 0;
  virtual ReadOnlyProperty<ImpossibleMineState> State() const = 0;
  // The best of all runs, 0 to 3.
  virtual ReadOnlyProperty<int> MedalsEarned() const = 0;
  virtual IImpossibleMineRewardsModel& Rewards() const = 0;
  // The first price until the first start, the replay price after it.
  virtual int GetKeyCost(KeyResourceType type) const = 0;
  // Rich text of the price, each key with its icon, red where the player lacks it.
  virtual std::string GetKeyCostString(bool showCurrentKeyAmount, bool splitLines) const = 0;

  // Pays the keys and makes the mine Active; false, spending nothing, when the mine cannot start or the forge refuses.
  virtual Promise<bool> TrySetActive() = 0;
  // Keeps the best medals and time; false for a mine not revealed.
  virtual bool TryRewardActiveMine(int medalsEarned, std::int64_t timeToCompleteSeconds) = 0;
  // Active becomes Unlocked.
  virtual bool TryEndMine() = 0;
  virtual void SetState(ImpossibleMineState state) = 0;
};

// Every impossible mine, in id order. A lookup of another id throws KeyNotFoundError.
class IImpossibleMinesContainer {
 public:
  virtual ~IImpossibleMinesContainer() = default;
  virtual const std::vector<IImpossibleMineModel*>& Mines() const = 0;
  virtual IImpossibleMineModel& GetMineForResource(MineResource resource) const = 0;
  virtual IImpossibleMineModel& GetMineForId(int mineId) const = 0;
  virtual IImpossibleMineModel* GetNextMineForId(int mineId) const = 0;
  virtual std::optional<int> GetNextMineId(int mineId) const = 0;
  virtual std::optional<std::string> GetMineName(int mineId) const = 0;
};

// Reveals the mine after the given one, if it is still hidden.
class IUnlockNextImpossibleMineService {
 public:
  virtual ~IUnlockNextImpossibleMineService() = default;
  virtual void UnlockNextMine(int currentMineId) = 0;
};

// Sells the island for mine cash.
class IImpossibleIslandUnlockModel {
 public:
  virtual ~IImpossibleIslandUnlockModel() = default;
  virtual double UnlockCost() const = 0;
  virtual lw::CashType UnlockCashType() const = 0;
  // Executable while the island is locked and the balance covers the price.
  virtual const ReactiveCommand<>& UnlockImpossibleIslandCommand() const = 0;
  virtual ReadOnlyProperty<bool> IsImpossibleIslandUnlocked() const = 0;
};

// ---------------------------------------------------------------------------------------------------------------------
// Medals, gates and item rewards.

class IImpossibleIslandMedalsModel {
 public:
  virtual ~IImpossibleIslandMedalsModel() = default;
  // The sum of every mine's best medals.
  virtual ReadOnlyProperty<int> TotalMedalsEarnedAmount() const = 0;
};

// The super manager behind a gate: ready once the island's medals reach the gate's cost, unlocked once hired.
class IImpossibleIslandRewardModel {
 public:
  virtual ~IImpossibleIslandRewardModel() = default;
  virtual int RewardId() const = 0;
  virtual bool IsRewardEnabled() const = 0;
  virtual int MedalsToUnlock() const = 0;
  virtual ReadOnlyProperty<ImpossibleRewardState> CurrentRewardState() const = 0;
  // ReadyToUnlock becomes Unlocked; nothing in another state.
  virtual void UnlockReward() = 0;
  // The super manager's id, from the gate's reward row.
  virtual int RewardItemId() const = 0;
};

class IImpossibleGatesContainer {
 public:
  virtual ~IImpossibleGatesContainer() = default;
  virtual const std::vector<IImpossibleIslandRewardModel*>& Gates() const = 0;
  // Throws KeyNotFoundError for a gate without a record.
  virtual IImpossibleIslandRewardModel& GetRewardModelForId(int gateId) const = 0;
};

LW_ENUM(MilestoneStates, LockedArea = 0, NotReached = 1, Reached = 2, ReachedAndHired = 3);

// A gate building on the map: reached once its district's last mine has a medal.
class IImpossibleIslandGateModel {
 public:
  virtual ~IImpossibleIslandGateModel() = default;
  virtual int GateId() const = 0;
  virtual ReadOnlyProperty<MilestoneStates> MilestoneState() const = 0;
};

// Whether the map shows a gate; the view configuration answers it.
class IImpossibleIslandGatesConfig {
 public:
  virtual ~IImpossibleIslandGatesConfig() = default;
  virtual bool IsGateEnabled(int gateId) const = 0;
};

struct ActiveImpossibleMineEndData;

// The items of a mine's tiers. A reward id is an item id; one the items do not know gives nothing.
class IImpossibleMineRewardService {
 public:
  virtual ~IImpossibleMineRewardService() = default;
  virtual std::vector<int> GetRewardIds(int mineId, int tier) const = 0;
  // The item's picture, by sprite name.
  virtual std::optional<std::string> GetRewardSprite(int itemId) const = 0;
  // Only for named items (avatars, decorations).
  virtual std::optional<std::string> GetRewardDescriptionText(int itemId) const = 0;
  virtual IConsumable* GetConsumableForRewardId(int itemId) const = 0;
  // Grants the item, unless it is a thing owned once that the player has already: then it gives nothing, and says
  // so by returning false.
  virtual bool GiveRewardById(int itemId) = 0;
  // Records the best medals and time of a completed run, and reveals the next mine.
  virtual void RewardMedals(const ActiveImpossibleMineEndData& endData) = 0;
};

// ---------------------------------------------------------------------------------------------------------------------
// Starting, completing and ending a run.

struct ActiveImpossibleMineEndData {
  int MineId = 0;
  bool SelectedMineIsCurrentActiveMine = false;
  bool MineWasCompleted = false;
  // Newly reached by this run, best first collected last: 3 - stored, ..., 4 - possible.
  std::vector<int> RewardTiersEarned;
  // Over the stored best.
  int MedalsEarned = 0;
  int TotalMedalsEarned = 0;
  std::optional<std::string> NextMineUnlockedName;
  std::optional<std::int64_t> SecondsPassed;
};

class IActiveImpossibleMineCompletionService {
 public:
  virtual ~IActiveImpossibleMineCompletionService() = default;
  virtual ReadOnlyProperty<bool> ActiveMineIsComplete() const = 0;
  virtual ReadOnlyProperty<std::optional<int>> ActiveMineId() const = 0;
  // Its subscribers run while the run still exists: they grant and record what it earned.
  virtual Observable<ActiveImpossibleMineEndData> ActiveMineEndedStream() const = 0;
  // The same end once all of that is done and the run is cleared: only now may the player be sent elsewhere, which
  // ends the scene at once.
  virtual Observable<ActiveImpossibleMineEndData> ActiveMineClosedStream() const = 0;
  // Nothing without a run. A run ended before completion pays nothing and keeps the keys spent.
  virtual void EndCurrentActiveMine() = 0;
  virtual void CompleteCurrentActiveMine() = 0;
  // Pays the keys and starts a fresh run with 10 island cash. False while another run is in progress or when the
  // forge refuses (too few keys); rejected when the server could not be heard, or while an earlier start awaits its
  // answer, so that the caller says it is the connection.
  virtual Promise<bool> StartImpossibleMine(int mineId) = 0;
};

// The objective of the open mine: 30 shafts, elevator and warehouse, all at their highest level.
class ISelectedMineStateModel {
 public:
  virtual ~ISelectedMineStateModel() = default;
  virtual ReadOnlyProperty<int> CorridorCount() const = 0;
  virtual ReadOnlyProperty<bool> Completed() const = 0;
  virtual int MineId() const = 0;
  virtual int PrestigeCount() const = 0;
};

// The running mine's id each time it is complete while it is open; also at once to a late subscriber.
class IActiveImpossibleMineCompletionModel {
 public:
  virtual ~IActiveImpossibleMineCompletionModel() = default;
  virtual Observable<int> CompletedForMineIdStream() const = 0;
};

// Completed runs, after the switch back to the first mine.
class IImpossibleMineEndModel {
 public:
  virtual ~IImpossibleMineEndModel() = default;
  virtual Observable<ActiveImpossibleMineEndData> CompletedAndEndedMineStream() const = 0;
};

// Completed runs, once the game scene is ready to show their popups.
class IImpossibleMineRewardPopupPanelModel {
 public:
  virtual ~IImpossibleMineRewardPopupPanelModel() = default;
  virtual Observable<ActiveImpossibleMineEndData> ShowRewardPopup() const = 0;
};

// What the developer tools change of the island.
class ICheatImpossibleIsland {
 public:
  virtual ~ICheatImpossibleIsland() = default;
  // Every mine before this one Unlocked, this one Active with a fresh run.
  virtual void UnlockMineId(int mineId) = 0;
  // A mine's best, never below 0 nor above 3; answers the count kept.
  virtual int SetMedals(int mineId, int count) = 0;
  virtual int GetMedals(int mineId) const = 0;
  // A run of the mine, started without keys; an island mine only.
  virtual void StartTimer(int mineId) = 0;
  virtual void FastForwardActiveImpossibleMine(std::int64_t seconds) = 0;
  virtual void EndTimer() = 0;
};

// The keys a run costs, spent through the forge's server; the forge's balances behind it.
class IImpossibleMineKeyWallet {
 public:
  virtual ~IImpossibleMineKeyWallet() = default;
  virtual ReadOnlyProperty<std::int64_t> Keys(KeyResourceType type) const = 0;
  // What a mine's first run costs of one kind of key, and what every later one does.
  virtual int FirstCost(int mineId, KeyResourceType type) const = 0;
  virtual int ReplayCost(int mineId, KeyResourceType type) const = 0;
  // Resolves true once the server took them, false when it answered that there are too few; rejects when no answer
  // came or it did not read.
  virtual Promise<bool> Spend(int bronze, int silver, int gold) = 0;
};

// ---------------------------------------------------------------------------------------------------------------------
// The tutorials (game level).

// From the island's purchase to the first run: forge a bronze key, collect it, enter Dark Shores. Each flag is true
// while the player has that step to take.
class IKeyForgeTutorialModel {
 public:
  virtual ~IKeyForgeTutorialModel() = default;
  virtual ReadOnlyProperty<bool> KeyForgeTutorialActive() const = 0;
  virtual ReadOnlyProperty<bool> BuildingAndBronzeKeyTutorialActive() const = 0;
  virtual ReadOnlyProperty<bool> CollectButtonTutorialActive() const = 0;
  virtual ReadOnlyProperty<bool> FirstMineNotEnteredTutorialActive() const = 0;
  // The stored step, which only moves forward.
  virtual ReadOnlyProperty<KeyForgeTutorialProgress> Progress() const = 0;
};

}  // namespace lw
