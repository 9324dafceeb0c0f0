#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "domain/gem_type.h"
#include "domain/manager_types.h"
#include "engine/clock/date_time.h"
#include "engine/core/enum.h"
#include "engine/reactive/collection.h"
#include "engine/reactive/command.h"
#include "engine/reactive/property.h"
#include "managers/model/managers_interfaces.h"
#include "utility/promises/promise.h"

// Super managers: managers that the player keeps across all mines, levels up with ice gems and promotes with fire gems.
// Their gem balances are IGemCurrencyModel's (mine/economy/gems.h).

namespace lw {

class IManagerModel;
class IMineIdentifierData;

LW_ENUM(SuperManagerRarity, Common = 1, Rare = 2, Epic = 3, Legendary = 4);

// "Not enough green gems!": the gems are named in the form that a number of them takes, which a sentence of lack asks
// in the languages that decline the name ("Не хватает зелёных самоцветов!").
std::string NotEnoughGemsText(GemType gemType);

// How often the dividend of a super manager pays, in seconds; its description says so.
constexpr double DividendPeriodSeconds = 5;

// The ids of the super managers, which also choose their active effects.
LW_ENUM(SuperManagerType, Overdrive = 10001, Bargain = 10002, Beam = 10003, Frenzy = 10004, Dividend = 10005,
        Multiplier = 10006, Rush = 10007, Express = 10008, Thrift = 10009, Stash = 10010, Rental = 10011,
        Discount = 10012, Drill = 10013, Veteran = 10014, Twin = 10015, Santa = 10016, Professor = 10017,
        Prospector = 10018, Hoist = 10019, Haul = 10020, Winch = 10021);

// What a passive boosts. 0 in a table means none.
LW_ENUM(SuperManagerPassiveType, ElevatorMovementSpeedBoost = 1, GroundWalkingSpeedBoost = 2, MiningSpeedBoost = 3,
        WarehouseWalkingAndLoadingSpeed = 4, WalkingAndMiningSpeedBoost = 5, MovementAndLoadingSpeedBoost = 6,
        ShaftUpgradeCostReduction = 7, ElevatorUpgradeCostReduction = 8, WarehouseUpgradeCostReduction = 9,
        IdleCashBoost = 1001, BarrierUnlockCostReduction = 1005, ShaftUnlockCostReduction = 1006,
        MineIncomeBoost = 1007, MineShaftBeam = 1008, ElevatorBeam = 1009, ContinentIncomeBoost = 1010);

// Whether the next gem hire can be made.
LW_ENUM(SuperManagerUnlockState, CanUnlock = 0, NotEnoughMoney = 1, MoreComingSoon = 2);

// Where a manager works, in whichever mine. The tier is a shaft's tier, or 1 for the elevator and the warehouse.
struct ManagerTarget {
  int MineId = 0;
  lw::ManagerArea ManagerArea = lw::ManagerArea::Corridor;
  int TierId = 0;
  bool IsAssignedInCurrentMine = false;
};

// The balancing tables of super managers. A lookup of an id, level, promotion or count that the tables lack throws.
// Who there is, their areas, highest levels and promotions are the managers' questions (ISuperManagerRanges).
class ISuperManagerData : public Implements<ISuperManagerRanges> {
 public:
  virtual std::vector<int> GetSuperManagersPurchasableWithGems() const = 0;

  virtual std::string GetNameTermKey(int id) const = 0;
  virtual lw::Gender GetGender(int id) const = 0;
  virtual SuperManagerRarity GetRarity(int id) const = 0;
  virtual bool CanBeBoughtWithGems(int id) const = 0;
  virtual bool IsRentable(int id) const = 0;

  // The active effect: its strength at a level, and its times in seconds.
  virtual double GetActiveStrength(int id, int level) const = 0;
  virtual double GetActiveDuration(int id) const = 0;
  virtual double GetActiveCooldown(int id) const = 0;

  // The passives, in the order of the promotion rows, and when each unlocks.
  virtual std::vector<SuperManagerPassiveType> GetPassives(int id) const = 0;
  virtual int GetPassiveUnlockLevel(int id, SuperManagerPassiveType passive) const = 0;
  virtual std::vector<int> GetPassiveUnlockPromotions(int id) const = 0;
  // 0 below the unlock level, then 1, 2, ... one per level.
  virtual int GetPassiveLevel(int id, int level, SuperManagerPassiveType passive) const = 0;
  virtual int GetPromotionLevelOfPassiveUnlock(int id, SuperManagerPassiveType passive) const = 0;
  // Throws ArgumentOutOfRangeError for a rarity outside Common to Legendary.
  virtual double GetPassiveStrength(SuperManagerPassiveType passive, SuperManagerRarity rarity,
                                    int promotion) const = 0;
  // Whether the tables hold a strength for that promotion.
  virtual bool HasPassiveStrength(SuperManagerPassiveType passive, int promotion) const = 0;

  // The promotions: the level milestone of one, and the promotion that a level has reached.
  virtual int GetLevelMilestoneForPromotion(int id, int promotion) const = 0;
  virtual int GetPromotionForLevel(int id, int level) const = 0;

  // Prices before their cost reductions: fire gems, regular gems for the n-th gem hire, ice gems for the step from a
  // level, super cash for the n-th reroll of one hire.
  virtual double GetPromotionCost(int id, int promotion) const = 0;
  virtual double GetUnlockCost(int n) const = 0;
  virtual double GetSuperManagerUpgradeCostForRarity(int level, SuperManagerRarity rarity) const = 0;
  virtual std::int64_t GetRerollSuperCashCost(int n) const = 0;
  virtual int GetMaxRerollCount() const = 0;

  // The hire roll: the weight of each rarity, and the seeded rolls by the number of the gem hire.
  virtual int GetRollWeightOfRarity(SuperManagerRarity rarity) const = 0;
  virtual std::vector<SuperManagerRarity> AllSuperManagerRarities() const = 0;
  virtual bool IsSeededRoll(int n) const = 0;
  virtual int SeededSuperManagerIdOfRoll(int n) const = 0;
  virtual SuperManagerRarity SeededSuperManagerRarityOfRoll(int n) const = 0;

  // The factor on the idle production of the area where the super manager works; never below 1.
  virtual double GetHiddenPassiveEffectBonus(int id, int promotion) const = 0;
};

// The stored state of one owned super manager. Its effect state and times are IManagerPersistence's.
class ISuperManagerPersistence {
 public:
  virtual ~ISuperManagerPersistence() = default;

  virtual int Id() const = 0;
  virtual ManagerArea Area() const = 0;
  virtual ReadOnlyProperty<int> Level() const = 0;
  virtual ReadOnlyProperty<int> Promotion() const = 0;

  // The next step is either a level-up or, on a milestone not yet taken, a promotion.
  virtual ReadOnlyProperty<bool> AtPromotion() const = 0;
  virtual ReadOnlyProperty<bool> AtMaxLevel() const = 0;
  virtual ReadOnlyProperty<bool> AtMaxPromotion() const = 0;
  virtual ReadOnlyProperty<bool> CanLevelUp() const = 0;
  virtual ReadOnlyProperty<bool> CanPromote() const = 0;
  virtual ReadOnlyProperty<int> UnlockedPassivesCount() const = 0;

  // They spend ice or fire gems through the balance's TrySpend, and publish SuperManagerLevelChangedEvent or
  // SuperManagerPromotionEvent.
  virtual ReactiveCommand<> UpgradeSuperManager() const = 0;
  virtual ReactiveCommand<> PromoteSuperManager() const = 0;
  // After the cost reductions. At the highest level or promotion there is no next step, and the cost reads 0.
  virtual ReadOnlyProperty<double> NextUpgradeCost() const = 0;
  virtual ReadOnlyProperty<double> NextPromotionCost() const = 0;
  // The level at which the next promotion is taken; none at the highest promotion.
  virtual std::optional<int> NextPromotionLevel() const = 0;

  // Where it works: none while unassigned. The tier is a shaft's, or 1 for the elevator and the warehouse.
  virtual std::optional<int> CurrentAssignedMine() const = 0;
  virtual std::optional<int> AssignedTier() const = 0;
  virtual bool IsAssignedInCurrentMine() const = 0;

  virtual DateTime Hired() const = 0;
  virtual bool UnlockedWithGems() const = 0;
};

// For the developer tools.
class ICheatSuperManagerPersistence {
 public:
  virtual ~ICheatSuperManagerPersistence() = default;

  virtual void SetHired(DateTime hired) = 0;
  // The promotion becomes that of every milestone below the level, and of the level's own if promoteAtPromotionLevel.
  virtual void CheatLevelAndPromotion(int level, bool promoteAtPromotionLevel) = 0;
};

// All owned super managers and who works where, in all mines.
// Where they work and how strongly they add to a place's idle production are the economy's and the managers' questions
// (ISuperManagerAssignments).
class ISuperManagerPoolPersistence : public Implements<ISuperManagerAssignments> {
 public:
  using ISuperManagerPlaces::SuperManagerPassiveEffectFactor;

  // A new record hired now, its promotion that of the level. It does not look for one of the same id.
  virtual ISuperManagerPersistence& CreateSuperManagerPersistence(int superManagerId, ManagerArea area,
                                                                  bool unlockedWithGems, int level) = 0;
  // Leaves the assignments alone: callers unassign first.
  virtual void RemoveSuperManagerData(int superManagerId) = 0;
  virtual std::vector<ISuperManagerPersistence*> OwnedManagerData() const = 0;

  // The factor that one super manager's passives give the idle production of its place.
  virtual double SuperManagerPassiveEffectFactor(int superManagerId) const = 0;

  virtual std::optional<int> AssignedInMine(int managerId) const = 0;
  virtual std::optional<int> AssignedInTier(int managerId) const = 0;
  virtual bool AssignedInCurrentMine(int managerId) const = 0;

  virtual bool HasManagerAssigned(ManagerArea area, int mineNumber) const = 0;
  // Null while the place has no super manager.
  virtual std::optional<int> SuperManagerAssignedToArea(ManagerArea area, int tier, int mine) const = 0;
};

// One passive of a super manager. While active and unlocked it holds one bonus on its nodes of the bonus tree.
class IPassiveEffect {
 public:
  virtual ~IPassiveEffect() = default;

  virtual SuperManagerPassiveType Type() const = 0;
  virtual int PromotionLevelOfUnlock() const = 0;
  // The strength at the current promotion; 0 before the first.
  virtual ReadOnlyProperty<double> Factor() const = 0;
  // The strength that the next promotion brings; none at the highest promotion.
  virtual std::optional<double> NextPromotionFactor() const = 0;
  virtual ReadOnlyProperty<bool> IsUnlocked() const = 0;

  // Activating an active passive keeps its first target.
  virtual void ActivatePassive(const ManagerTarget& target) = 0;
  virtual void DeActivatePassive() = 0;
};

// An owned super manager, a manager like the others: its IManagerModel is Manager().
class ISuperManagerModel {
 public:
  virtual ~ISuperManagerModel() = default;

  virtual IManagerModel& Manager() = 0;
  virtual const IManagerModel& Manager() const = 0;
  virtual int Id() const = 0;
  virtual ManagerArea Area() const = 0;
  virtual std::string Name() const = 0;
  virtual lw::SuperManagerRarity SuperManagerRarity() const = 0;
  virtual DateTime Hired() const = 0;
  virtual bool UnlockedWithGems() const = 0;

  // Level and promotion, and the next step.
  virtual ReadOnlyProperty<int> Level() const = 0;
  virtual ReadOnlyProperty<int> Promotion() const = 0;
  virtual ReadOnlyProperty<double> SuperManagerActiveStrength() const = 0;
  virtual ReadOnlyProperty<bool> AtPromotion() const = 0;
  virtual ReadOnlyProperty<bool> AtMaxPromotion() const = 0;
  virtual ReadOnlyProperty<bool> AtMaxLevel() const = 0;
  virtual ReadOnlyProperty<bool> CanBeUpgraded() const = 0;
  virtual ReadOnlyProperty<bool> CanBePromoted() const = 0;
  virtual ReadOnlyProperty<int> UnlockedPassivesCount() const = 0;
  virtual ReadOnlyProperty<double> NextUpgradeCost() const = 0;
  virtual ReadOnlyProperty<double> NextPromotionCost() const = 0;
  virtual std::optional<int> NextPromotionLevel() const = 0;

  virtual ReactiveCommand<> UpgradeSuperManager() const = 0;
  virtual ReactiveCommand<> PromoteSuperManager() const = 0;
  // Run by the promotion's popup when it closes.
  virtual ReactiveCommand<> PromotionCompleteSuperManager() const = 0;

  virtual const std::vector<IPassiveEffect*>& PassiveEffects() const = 0;
  virtual int GetUnlockLevelForPassive(SuperManagerPassiveType passive) const = 0;

  // Where it works, in whichever mine. The tier is stored for every area: 1 for the elevator and the warehouse.
  virtual std::optional<int> CurrentAssignedMine() const = 0;
  virtual std::optional<int> AssignedTier() const = 0;
  virtual std::optional<ManagerTarget> CurrentTarget() const = 0;
  virtual std::string GetAssignedTargetName(const IMineIdentifierData& mines) const = 0;

  // The step in strength from a level to the next, as shown with two decimals; and the way from the last milestone to
  // the next, from 0 to 1 (0 at the highest promotion).
  virtual double GetActiveStrengthIncrementAtLevel(int level, bool usesPercentage) const = 0;
  virtual float GetProgressToNextPromotionAtLevel(int level) const = 0;

  // 0 unless rented.
  virtual ReadOnlyProperty<std::int64_t> SecondsUntilRentalExpires() const = 0;
};

// For the developer tools.
class ICheatSuperManagerModel {
 public:
  virtual ~ICheatSuperManagerModel() = default;

  virtual void SetLevelAndPromotion(int level, bool promoteAtPromotionLevel) = 0;
  virtual void ExpireRentalInSeconds(int seconds) = 0;
};

// The owned super managers of the game level, one model each.
class ISuperManagerPoolModel {
 public:
  virtual ~ISuperManagerPoolModel() = default;

  virtual ReadOnlyCollection<ISuperManagerModel*> Managers() const = 0;
  // An id that is owned already is logged, and its model returned.
  virtual ISuperManagerModel& CreateNewSuperManagerModel(int superManagerId, bool unlockedWithGems,
                                                         int startingLevel) = 0;
  // Disposes the model and deletes its record; callers unassign first.
  virtual void RemoveSuperManager(ISuperManagerModel& model) = 0;
  virtual void UnassignAllSuperManagers() = 0;
};

// Questions about the owned super managers, in the order of the pool.
// The pool's managers are ISuperManagerRoster.
class ISuperManagerProvider : public Implements<ISuperManagerRoster> {
 public:
  // Null when the id is not owned.
  virtual ISuperManagerModel* GetSuperManager(int id) const = 0;
  virtual std::vector<ISuperManagerModel*> GetAssignedSuperManagersInAnyMine() const = 0;
  // Globally: all; otherwise those that work in the open mine.
  virtual std::vector<ISuperManagerModel*> GetAllManagers(bool globally) const = 0;
  virtual std::vector<ISuperManagerModel*> GetAllManagersInArea(ManagerArea area, bool globally) const = 0;
  virtual std::vector<ISuperManagerModel*> GetAssignedManagers() const = 0;
  virtual std::vector<ISuperManagerModel*> GetAssignedManagersInArea(ManagerArea area) const = 0;
};

// What hiring asks of the pool.
class ISuperManagerPoolModelWrapper {
 public:
  virtual ~ISuperManagerPoolModelWrapper() = default;

  virtual int AmountOfSuperManagerBoughtWithGems() const = 0;
  // Who can be drawn: for gems, or since its regular sale started, and not owned; in table order.
  virtual std::vector<int> PurchasableSuperManagerIds() const = 0;
  virtual std::vector<int> UnlockedSuperManagerIds() const = 0;
  virtual void RemoveSuperManager(ISuperManagerModel& model) = 0;
};

// A super manager of the tables, owned or not.
class ISuperManagerPreviewModel {
 public:
  virtual ~ISuperManagerPreviewModel() = default;

  virtual int Id() const = 0;
  virtual ManagerArea Area() const = 0;
  virtual lw::SuperManagerRarity SuperManagerRarity() const = 0;
  virtual double GetSuperManagerActiveStrength(int level) const = 0;
  virtual ReadOnlyProperty<bool> IsUnlocked() const = 0;
  virtual bool CanBeBoughtWithGems() const = 0;
  virtual std::string Name() const = 0;
};

class ISuperManagerPreviewModelPool {
 public:
  virtual ~ISuperManagerPreviewModelPool() = default;

  // Throws KeyNotFoundError for an id that the tables lack.
  virtual const ISuperManagerPreviewModel& GetPreviewModel(int id) const = 0;
  virtual std::vector<const ISuperManagerPreviewModel*> AllPreviewModels() const = 0;
};

// Hiring with regular gems, rerolls for super cash, and grants by items.
class ISuperManagerUnlockModel {
 public:
  virtual ~ISuperManagerUnlockModel() = default;

  virtual ReadOnlyProperty<int> UnlockedSuperManagerCount() const = 0;
  virtual bool IsRerollAllowed() const = 0;
  virtual bool EnoughSuperCashForRerolling() const = 0;
  virtual int AmountOfSuperManagerBoughtWithGems() const = 0;
  virtual ReadOnlyProperty<double> NextUnlockCost() const = 0;
  virtual ReadOnlyProperty<SuperManagerUnlockState> UnlockState() const = 0;
  virtual ReactiveCommand<> UnlockCommand() const = 0;
  virtual std::vector<int> LockedSuperManagerIds() const = 0;
  virtual double GetRerollCost() const = 0;

  // Adds an id that is not owned to the pool and publishes SuperManagerUnlockedEvent.
  virtual void CreateNewSuperManager(int superManagerId, bool unlockedWithGems, int startingLevel) = 0;
  virtual void HireSuperManager(int superManagerId) = 0;
};

class ISuperManagerRandomGenerator {
 public:
  virtual ~ISuperManagerRandomGenerator() = default;

  virtual int RollRandomFreeId() = 0;
  // Removes the rerolled super manager.
  virtual int RerollSuperManagerToDifferentFreeId(ISuperManagerModel& toReroll) = 0;
};

// Buying the gems that a super manager's next level (ice gems) or promotion (fire gems) lacks, for super cash.
class ISuperCashToGemsModel {
 public:
  virtual ~ISuperCashToGemsModel() = default;

  // What the step costs beyond the balance; 0 when the balance covers it. Throws ArgumentError for regular gems.
  virtual double GetMissingGemsForSuperManagerProgress(GemType gemType, int superManagerId) const = 0;
  // The price in super cash of so many gems, from the best super mine reached so far.
  virtual int GetGemCost(GemType gemType, double amount) const = 0;
  // Whether gems are missing, the best mine reached pays that kind, and the price is within the limit.
  virtual bool CanBuyGems(GemType gemType, int superManagerId) const = 0;
  // After the player has confirmed the price: pays it, adds the missing gems and takes the step, all or nothing.
  // Without CanBuyGems, it shows that gems are lacking, and does nothing else.
  virtual bool BuyMissingGems(GemType gemType, int superManagerId) = 0;
};

// The time that a rented super manager has left.
class IRentableSuperManagerAvailability {
 public:
  virtual ~IRentableSuperManagerAvailability() = default;

  // Resolves when the rental of that hire runs out while watched; rejected when it had run out before.
  virtual Promise<> SetupAvailabilitySubscription(DateTime hired) = 0;
  // A hire stored while the clock was more than the renting days ahead becomes now, so that the rental lasts no longer
  // than its days from the moment the clock is seen back. Answers whether it moved; the caller stores it.
  virtual bool PullBackHire(DateTime& hired) const = 0;
  virtual bool HasRentalTimeLeft(DateTime hired) const = 0;
  // The whole seconds that the rental of that hire has left; 0 once it has run out.
  virtual std::int64_t SecondsOfRentalLeft(DateTime hired) const = 0;
};

// For the developer tools.
class ICheatRentableSuperManagerAvailability {
 public:
  virtual ~ICheatRentableSuperManagerAvailability() = default;
  virtual void ExpireRentalInSeconds(int seconds) = 0;
};

// One super manager's way to its regular sale.
class ISuperManagerSalePersistence {
 public:
  virtual ~ISuperManagerSalePersistence() = default;

  virtual int Id() const = 0;
  // Written to the record at every change; 0 or less once the sale has started.
  virtual ReactiveProperty<std::int64_t> SecondsRemainingToRegularSaleStart() const = 0;
};

class ISuperManagerSalePoolPersistence {
 public:
  virtual ~ISuperManagerSalePoolPersistence() = default;

  // Ignored for a super manager that can be bought with gems.
  virtual void AddSale(int id, std::int64_t secondsRemainingToRegularSaleStart) = 0;
  // Null without a sale.
  virtual ISuperManagerSalePersistence* GetSale(int id) const = 0;
  virtual bool SaleStarted(int id) const = 0;
  virtual std::vector<int> ActiveRegularSales() const = 0;
};

}  // namespace lw
