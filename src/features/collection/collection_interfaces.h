#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "domain/ad_types.h"
#include "domain/collection_types.h"
#include "engine/clock/date_time.h"
#include "engine/core/enum.h"
#include "engine/core/errors.h"
#include "engine/core/ordered_map.h"
#include "engine/reactive/observable.h"
#include "engine/reactive/property.h"

// The collection: cards of the three areas of a mine, levelled up with the parts that chests give, of which the active
// card of each area multiplies that area's production in every unlocked mine. Chests come from the tutorial, time away,
// rewarded videos, the free video chest and the shop.

namespace lw {

class IConsumable;
class IDisposer;
class Tween;

// ---- Cards ----

// The area of a mine that a card serves. Stored as its number; the card table names it by its member name.
LW_ENUM(CollectibleType, Corridor = 1, Ground = 2, Elevator = 3);
LW_ENUM(CollectibleRarity, Common = 1, Rare = 2, Epic = 3, Legendary = 4);
// What a card multiplies besides its area: the income of one mine, of one continent, or of everything.
LW_ENUM(CollectibleSecondaryEffect, NoEffect = 0, MineIncome = 1, ContinentalIncome = 2, GlobalIncome = 3);

inline constexpr CollectibleType AllCollectibleTypes[] = {CollectibleType::Corridor, CollectibleType::Ground,
                                                          CollectibleType::Elevator};
// In ascending order, which is the order in which every walk over the rarities goes.
inline constexpr CollectibleRarity AllCollectibleRarities[] = {CollectibleRarity::Common, CollectibleRarity::Rare,
                                                               CollectibleRarity::Epic, CollectibleRarity::Legendary};

// A card by its area, rarity and number within both, as chests, views and the configuration name it.
struct CollectibleIdentifier {
  CollectibleType Type = CollectibleType::Corridor;
  CollectibleRarity Rarity = CollectibleRarity::Common;
  int Variant = 0;

  bool operator==(const CollectibleIdentifier&) const = default;
  // Variant ^ ((Rarity ^ (Type * 397)) * 397), wrapping in 32 bits.
  std::int32_t HashCode() const;
  // "Type: Corridor Rarity: Rare Variant: 2"
  std::string ToString() const;
};

// The parts that one opening gives one card.
struct CollectibleGain {
  CollectibleIdentifier Identifier;
  int Amount = 0;

  bool operator==(const CollectibleGain&) const = default;
  // "Rarity: RareType: CorridorAmount: 3": the labels and values back to back.
  std::string ToString() const;
};

// A per-rarity count, always holding the four rarities in ascending order.
using RarityCounts = OrderedMap<CollectibleRarity, int>;
RarityCounts ZeroRarityCounts();

// One rule of a regular chest's loot for one rarity: a roll in [MinRoll, MaxRoll] gives a part of it, and every chest
// holds at least MinAmount of them.
struct CollectibleRarityCondition {
  CollectibleRarity Rarity = CollectibleRarity::Common;
  int MinRoll = 0;
  int MaxRoll = 0;
  int MinAmount = 0;
};

// The terms of a rarity's name ("RarityTypeRare") and of its cards ("CardTypeRare", "CardTypeRarePlural"), and their
// texts; and the text of what a target chest of an area favours ("MineshaftChestDescription"). Another value throws
// ArgumentOutOfRangeError.
inline std::string RarityNameTerm(CollectibleRarity rarity, std::string_view prefix = "RarityType",
                                  std::string_view suffix = "") {
  if (!IsDefined(rarity)) throw ArgumentOutOfRangeError("rarity");
  return std::string(prefix) + EnumName(rarity) + std::string(suffix);
}
std::string GetLocalizedRarityName(CollectibleRarity rarity);
std::string GetLocalizedRarityCardName(CollectibleRarity rarity);
std::string GetLocalizedRarityCardNamePlural(CollectibleRarity rarity);
std::string GetTargetChestAreaDescription(CollectibleType type);

// ---- Chests ----

// A chest's cards' rarity: Tutorial and Normal are Common, the target chests their own. Another value throws
// ArgumentOutOfRangeError.
inline CollectibleRarity ToRarity(ChestType chestType) {
  const int value = static_cast<int>(chestType);
  if (value >= 0 && value <= 4) return static_cast<CollectibleRarity>(value == 0 ? 1 : value);
  if (value >= 1010 && value <= 1120 && value % 10 == 0) {
    return static_cast<CollectibleRarity>((value - 1010) / 10 % 4 + 1);
  }
  throw ArgumentOutOfRangeError("chestType");
}
// The term of a chest type's name: "ChestTypeTutorial", "ChestTypeCommon" for Normal, ..., "MineshaftChest" for every
// shaft target chest, "WarehouseChest", "ElevatorChest"; and its text. Another value throws ArgumentOutOfRangeError.
inline const char* ChestTypeNameTerm(ChestType chestType) {
  const int value = static_cast<int>(chestType);
  constexpr const char* Regular[] = {"ChestTypeTutorial", "ChestTypeCommon", "ChestTypeRare", "ChestTypeEpic",
                                     "ChestTypeLegendary"};
  constexpr const char* Areas[] = {"MineshaftChest", "WarehouseChest", "ElevatorChest"};
  if (value >= 0 && value <= 4) return Regular[value];
  if (value >= 1010 && value <= 1120 && value % 10 == 0) return Areas[(value - 1010) / 40];
  throw ArgumentOutOfRangeError("chestType");
}
std::string GetLocalizedChestTypeName(ChestType chestType);
// The video that a free chest of the type is watched for: CommonChestReward for Normal; any other throws.
RewardedVideoType ToRewardedVideoType(ChestType chestType);
// Every chest type, in ascending value.
const std::vector<ChestType>& AllChestTypes();

// ---- The tables ----

// "Collectibles", "CollectibleLevels" and "CollectibleProductionFactors". Lookups of a card or level that the tables
// lack throw KeyNotFoundError.
class ICollectibleData {
 public:
  virtual ~ICollectibleData() = default;

  // In table order.
  virtual std::vector<int> GetCollectibleIDs() const = 0;
  virtual std::vector<int> GetCollectibleLevels() const = 0;
  virtual int Variant(int id) const = 0;
  virtual int MaxLevel(int id) const = 0;
  virtual double ProductionFactor(int id, int level) const = 0;
  // The parts that take the card from level - 1 to `level`; -1 above its top level.
  virtual std::int64_t PartsRequired(int id, int level) const = 0;
  // The card is the one that its area starts with.
  virtual bool IsUnlockedByDefault(int id) const = 0;
  virtual int SecondaryEffectTargetId(int id) const = 0;
  virtual double SecondaryEffectFactor(int id, int level) const = 0;
  virtual lw::CollectibleType CollectibleType(int id) const = 0;
  virtual CollectibleRarity Rarity(int id) const = 0;
  virtual CollectibleSecondaryEffect SecondaryEffect(int id) const = 0;
  virtual int GetSkeletonId(int id) const = 0;
  // The first card of that identity; InvalidOperationError when there is none.
  virtual int GetCollectibleId(lw::CollectibleType type, CollectibleRarity rarity, int variant) const = 0;
  bool IsKnown(int id) const;
};

// What any chest costs and whether it can be had for a video: the regular and the target chest tables, and the proxy
// over both that the rest of the game is given.
class IChestData {
 public:
  virtual ~IChestData() = default;

  virtual double GetSuperCashCost(ChestType chestType) const = 0;
  virtual bool ContainsInfoAbout(ChestType chestType) const = 0;
  virtual bool IsAdAvailableFor(ChestType chestType) const = 0;
  // Seconds between two free chests of the type; 0 when it has no video offer.
  virtual std::int64_t AdCooldownFor(ChestType chestType) const = 0;
};

// "CollectiblePartsChests", "ChestLootTables", "TutorialChests" and "AdChest". Chest ids are ChestType values.
class ICollectibleChestsData {
 public:
  virtual ~ICollectibleChestsData() = default;

  virtual std::vector<int> GetCollectiblePartsChestIDs() const = 0;
  virtual int PartsInChest(int chestId) const = 0;
  virtual int DifferentPartsAmount(int chestId) const = 0;
  virtual double GetSuperCashCost(ChestType chestType) const = 0;
  // The chest is a regular one.
  virtual bool ContainsInfoAbout(ChestType chestType) const = 0;
  // The Legendary chance in basis points that the purchase confirmation shows; 0 for a chest without one.
  virtual int GetLegendaryChance(ChestType chestType) const = 0;
  // The roll range that makes a granted chest of this type: MinRoll < roll <= MaxRoll.
  virtual int MinRoll(int chestId) const = 0;
  virtual int MaxRoll(int chestId) const = 0;
  virtual bool HasLootRow(int chestId) const = 0;
  // The first chest whose range holds the roll, both ends included; Tutorial (0) when none does.
  virtual int GetChestId(int roll) const = 0;
  virtual int TutorialChestsCount() const = 0;
  // The card and the parts of the tutorial chest.
  virtual int TutorialPartId() const = 0;
  virtual int TutorialPartAmount() const = 0;
};

// "CollectiblePartsLootTables": the loot of a regular chest per card rarity. Loot table ids are ChestType values.
class ICollectiblePartsData {
 public:
  virtual ~ICollectiblePartsData() = default;

  virtual int MinRoll(int lootTableId, CollectibleRarity rarity) const = 0;
  virtual int MaxRoll(int lootTableId, CollectibleRarity rarity) const = 0;
  virtual int MinAmount(int lootTableId, CollectibleRarity rarity) const = 0;
  // The rarity (as a number) of the first row whose range holds the roll; 0 when none does.
  virtual int PartRarity(int lootTableId, int roll) const = 0;
};

// "VideoChestChance" and "IdleChests": the chests that rewarded videos and time away bring.
class ICollectibleRewards {
 public:
  virtual ~ICollectibleRewards() = default;

  virtual std::vector<int> GetVideosWatchedPerDay() const = 0;
  // Basis points; a number beyond the table uses its last row.
  virtual int VideoRewardChance(int videoNumber) const = 0;
  // Of the last row below the idle time, which counts as 0 under a second and as seven days above them.
  virtual int IdleChestsGuaranteed(std::int64_t idleSeconds) const = 0;
  virtual int AdditionalIdleChestChance(std::int64_t idleSeconds) const = 0;
};

// "TargetChestParts" and "TargetChestSchedule": the twelve target chests, one per area and rarity, and the weights of
// their rarities per weekday (Sunday 0).
class ICollectibleTargetChestsData {
 public:
  virtual ~ICollectibleTargetChestsData() = default;

  virtual OrderedMap<CollectibleRarity, int> GetTargetChestWeights(int dayOfWeek) const = 0;
  virtual int GetTargetChestWeight(int dayOfWeek, CollectibleRarity rarity) const = 0;
  virtual ChestType GetChestType(CollectibleRarity rarity, CollectibleType area) const = 0;
  virtual CollectibleRarity GetChestRarity(ChestType type) const = 0;
  virtual CollectibleType GetChestArea(ChestType type) const = 0;
  virtual double GetSuperCashCost(ChestType type) const = 0;
  // The parts per rarity, and over how many different cards each rarity's parts are spread.
  virtual RarityCounts GetCollectiblesAmount(ChestType type) const = 0;
  virtual int GetCollectibles(ChestType type, CollectibleRarity rarity) const = 0;
  virtual RarityCounts GetUniqueCollectiblesAmount(ChestType type) const = 0;
  virtual int GetUniqueCollectibles(ChestType type, CollectibleRarity rarity) const = 0;
  // The chest is a target chest.
  virtual bool ContainsInfoAbout(ChestType type) const = 0;
};

// ---- The cards' state ----

// One card. Its level, parts and state live in the savegame; while it is the active card of its area it multiplies
// the area's production in every mine that was unlocked when the scene was built.
class ICollectible {
 public:
  virtual ~ICollectible() = default;

  virtual int Id() const = 0;
  virtual ReadOnlyProperty<int> Level() const = 0;
  virtual ReadOnlyProperty<std::int64_t> Parts() const = 0;
  virtual ReadOnlyProperty<CollectibleState> State() const = 0;
  virtual CollectibleSecondaryEffect SecondaryEffect() const = 0;
  virtual CollectibleType Type() const = 0;
  virtual CollectibleRarity Rarity() const = 0;
  virtual int Variant() const = 0;
  virtual int MaxLevel() const = 0;
  virtual int SecondaryEffectTargetId() const = 0;
  // The parts that leave the current level; -1 at the top.
  virtual ReadOnlyProperty<std::int64_t> RequiredPartsForNextLevelUp() const = 0;
  virtual ReadOnlyProperty<double> SecondaryEffectFactor() const = 0;
  virtual ReadOnlyProperty<double> ProductionFactor() const = 0;
  // A locked card ignores it. It applies the card's bonuses (again) and publishes CollectibleSelectedEvent; the caller
  // deselects the area's previous card first (ICollectiblePool::DeSelectOther).
  virtual void SetActive() = 0;
  // Takes the bonuses away; the card is Unlocked.
  virtual void SetInactive() = 0;
  // Levels up as far as the parts go; what is left at the top is dropped. Below 1 nothing happens.
  virtual void AddParts(std::int64_t amount) = 0;
  virtual CollectibleIdentifier Identifier() const = 0;
  // The card has levelled up since the player last looked at it.
  virtual ReadOnlyProperty<bool> NewParts() const = 0;
  // The parts that leave `level`; -1 at the top.
  virtual std::int64_t RequiredPartsAtLevel(int level) const = 0;
  virtual void ResetNewPartsIndicator() = 0;
  // The card's skeleton and skin in the collection's configuration.
  virtual int SkeletonId() const = 0;
};

// All cards of the scene, in the order of their records. Parts for a card that it lacks are dropped.
class ICollectiblePool {
 public:
  virtual ~ICollectiblePool() = default;

  // Adds every gain to its card, then fires OnPartsAdded once.
  virtual void AddParts(const std::vector<CollectibleGain>& gains) = 0;
  virtual void AddPartsToCollectibleByIdentifier(const CollectibleIdentifier& identifier, std::int64_t amount) = 0;
  // Sets the area's other active card inactive.
  virtual void DeSelectOther(const ICollectible& card) = 0;
  virtual std::vector<ICollectible*> GetAllCollectibles() const = 0;
  virtual std::vector<ICollectible*> GetCollectiblesOfType(CollectibleType type) const = 0;
  virtual std::vector<ICollectible*> GetCollectiblesOfRarity(CollectibleRarity rarity) const = 0;
  virtual std::vector<ICollectible*> GetCollectiblesByTypeAndRarity(CollectibleType type,
                                                                    CollectibleRarity rarity) const = 0;
  // Null when no card has it.
  virtual ICollectible* GetCollectibleByIdentifier(const CollectibleIdentifier& identifier) const = 0;
  virtual Observable<Unit> OnPartsAdded() const = 0;
  // The area's active card; InvalidOperationError when it has none, which the set-up rules out.
  virtual ICollectible& GetActiveCollectible(CollectibleType type) const = 0;
  virtual std::vector<ICollectible*> GetActiveCollectibles() const = 0;

  // For the developer tools: one part at a time to cards below their top; every card to its top; the parts that
  // complete a card's current level.
  virtual void AddPartsRandomly(int amount) = 0;
  virtual void AddAllParts() = 0;
  virtual void AddPartsToCollectibleToCompleteLevel(const CollectibleIdentifier& identifier) = 0;
};

// The order of the cards in the collection panel: unlocked first, then rarity from Legendary down, level from the top,
// variant from 1; stable.
class ICollectibleSortingStrategy {
 public:
  virtual ~ICollectibleSortingStrategy() = default;

  virtual std::vector<ICollectible*> Sort(std::vector<ICollectible*> cards) const = 0;
};

// ---- Chests held ----

// The stack of one chest type.
class ICollectibleChestTypeModel {
 public:
  virtual ~ICollectibleChestTypeModel() = default;

  virtual ChestType Type() const = 0;
  virtual ReadOnlyProperty<int> ChestsAmount() const = 0;
  virtual void AddChests(int amount) = 0;
  // Takes one chest and rolls its parts, which the caller adds to the cards; ArgumentError for an empty stack.
  virtual std::vector<CollectibleGain> Open() = 0;
  // The parts of that rarity that every chest of the type holds at least.
  virtual int GuaranteedPartsAmount(CollectibleRarity rarity) const = 0;
  // The parts in one chest.
  virtual int PartsAmount() const = 0;
};

// A stack per chest type, in ascending type.
class ICollectibleChestsPool {
 public:
  virtual ~ICollectibleChestsPool() = default;

  virtual void AddChestByType(ChestType type, int amount) = 0;
  // Null for a type without a stack.
  virtual ICollectibleChestTypeModel* GetChestByType(ChestType type) const = 0;
  virtual std::vector<ICollectibleChestTypeModel*> GetAllChestTypeModels() const = 0;
  // The stacks that hold chests.
  virtual std::vector<ICollectibleChestTypeModel*> GetAllChests() const = 0;
  // Of all types.
  virtual ReadOnlyProperty<int> AmountOfChests() const = 0;
  // The chest to show: a held target chest before a regular one, then the higher rarity, then the area from the
  // elevator down; among regular chests the latest type. Normal when nothing is held.
  virtual ChestType GetBestChestType() const = 0;
  virtual ReadOnlyProperty<ChestType> BestChestType() const = 0;
  virtual ReadOnlyProperty<int> BestChestTypeAmount() const = 0;
};

// Which chest a shop tile sells: one type for ever, or the day's target chest, which sells once a local day.
class IChestTypeModelStrategy {
 public:
  virtual ~IChestTypeModelStrategy() = default;

  virtual ReadOnlyProperty<ICollectibleChestTypeModel*> ChestTypeModel() const = 0;
  virtual ReadOnlyProperty<bool> CanBeBought() const = 0;
  virtual void HandleBuy() = 0;
};

// The day's target chest, for the developer tools: draws the next one now.
class ICheatTargetChestTypeModelStrategy {
 public:
  virtual ~ICheatTargetChestTypeModelStrategy() = default;

  virtual void RollNewChest() = 0;
};

// Lights the shop's chest button when a free video chest becomes available, once for each next video time.
// It lives as long as the savegame.
class IChestNotificationModel {
 public:
  virtual ~IChestNotificationModel() = default;

  virtual ReadOnlyProperty<bool> ActiveNotification() const = 0;
  virtual void SetNotificationAvailable(ChestType chestType, DateTime nextVideoTime) = 0;
  virtual void DismissNotification() = 0;
};

// ---- Chest sources ----

// Chests that are granted: rolled ones (time away, videos, rewards), which are lost before the collection tutorial is
// complete, and chests of a known type (items, the tutorial chest), which are not.
class ICollectibleRewardsModel {
 public:
  virtual ~ICollectibleRewardsModel() = default;

  // Each chest of a type rolled from "ChestLootTables".
  virtual void AddChests(int amount) = 0;
  virtual void AddChestByType(int amount, ChestType chestType) = 0;
  // Counted through this model, less those still held.
  virtual int ChestsOpened() const = 0;
  virtual ReadOnlyProperty<int> VideosWatchedToday() const = 0;
  virtual ReadOnlyProperty<int> AmountOfChestsReceived() const = 0;
};

// When the last free chest was watched for; it lives as long as the savegame.
class ICollectibleRewardsPersistence {
 public:
  virtual ~ICollectibleRewardsPersistence() = default;

  // Only Normal chests have a video offer; another type throws ArgumentOutOfRangeError.
  virtual void UpdateFreeChestWatchedTimeStamp(ChestType chestType) = 0;
  // In UTC. One stored while the clock was further ahead than the cool-down is pulled back to now first, so the
  // cool-down lasts no longer than its own period from then.
  virtual DateTime LastVideoAdWatchedFor(ChestType chestType, TimeSpan coolDown) = 0;
};

class IChestPackageModel;

// A shop tile's free chest for a rewarded video, on a cool-down.
class IChestAdRewardModel {
 public:
  virtual ~IChestAdRewardModel() = default;

  virtual ReadOnlyProperty<bool> IsVideoRewardAvailable() const = 0;
  virtual ReadOnlyProperty<RewardedVideoState> VideoState() const = 0;
  // What is left of the cool-down, in whole seconds.
  virtual ReadOnlyProperty<std::int64_t> RemainingSeconds() const = 0;
  virtual void ShowRewardedVideo(IChestPackageModel& package) = 0;
};

// One shop tile's purchase: Amount chests of the tile's current chest type for super cash, or one for a video.
class IChestPackageModel {
 public:
  virtual ~IChestPackageModel() = default;

  virtual ReadOnlyProperty<ICollectibleChestTypeModel*> ChestTypeModel() const = 0;
  virtual ReadOnlyProperty<double> TotalCost() const = 0;
  virtual int Amount() const = 0;
  virtual ReadOnlyProperty<bool> CanBeBought() const = 0;
  virtual ReadOnlyProperty<bool> IsVideoRewardAvailable() const = 0;
  virtual ReadOnlyProperty<RewardedVideoState> VideoState() const = 0;
  virtual ReadOnlyProperty<std::int64_t> VideoRewardAvailableIn() const = 0;
  // The chest item that stands for the tile in reports and popups.
  virtual int Id() const = 0;
  virtual IConsumable& Consumable() const = 0;
  // Charges TotalCost through the checked spend and delivers; false, charging and delivering nothing, when the
  // balance is short.
  virtual bool Buy() = 0;
  virtual void WatchAdForChestReward() = 0;
  virtual void DeliverChest() = 0;
};

// Makes the shop's chest tiles at the game level: a fixed chest type, or the day's target chest (one a purchase).
class IChestPackageModelFactory {
 public:
  virtual ~IChestPackageModelFactory() = default;

  virtual IChestPackageModel& CreateFixed(ChestType chestType, int amount) = 0;
  virtual IChestPackageModel& CreateTarget() = 0;
};

// ---- The tutorial and the panels' shared state ----

// The collection unlocks at a shaft count of the first mine (or at once further on), hands out the Starter Chest once
// per player, and is complete when the player activates the tutorial card.
class ICollectionTutorialModel {
 public:
  virtual ~ICollectionTutorialModel() = default;

  // True once, when the free chest is to be granted.
  virtual ReadOnlyProperty<bool> ReceiveFreeCollectionChests() const = 0;
  // The shaft count that unlocks the collection in the first mine.
  virtual ReadOnlyProperty<int> CollectionFeatureUnlockCorridor() const = 0;
  virtual ReadOnlyProperty<bool> CollectionFeatureUnlocked() const = 0;
  virtual ReadOnlyProperty<bool> CollectibleTutorialCompleted() const = 0;
  // The card has the area and rarity of the tutorial chest's card.
  virtual bool IsCollectionTutorialCard(const ICollectible& card) const = 0;
  // The player has been shown how to activate a card.
  virtual void ActivatedCollectible() = 0;
};

// What the collection's screens share: the hints of the tutorial and the way to the chest shop.
class ICollectionModel {
 public:
  virtual ~ICollectionModel() = default;

  virtual ReadOnlyProperty<bool> UnopenedTutorialChestsAvailable() const = 0;
  // The tutorial card is unlocked and waits to be activated.
  virtual ReadOnlyProperty<bool> CollectibleNeedsSelection() const = 0;
  virtual ReadOnlyProperty<bool> ShouldShowCollectionBuildingArrow() const = 0;
  // Undarkens and deselects the cards and opens the shop at its chests.
  virtual void OpenShop() = 0;
};

// The area whose cards the collection panel shows; the elevator's at first.
class ICollectionTabModel {
 public:
  virtual ~ICollectionTabModel() = default;

  virtual ReadOnlyProperty<CollectibleType> CurrentActiveTab() const = 0;
  virtual void ChangeActiveTab(CollectibleType type) = 0;
};

// ---- Opening a chest ----

LW_ENUM(OpenChestState, Idle = 0, OpeningChest = 1, ShowingCards = 2, EndAnimation = 3);

// What the open-chest panel shows of one opening, as OpenChestStateMachine plays it: the chest page, the panel's skip
// button and card grid, and a card clip for each gain of a card that was below its top level.
class IOpenChestStage {
 public:
  virtual ~IOpenChestStage() = default;

  // The seconds of the chest's shake and lid ("ChestUnlock").
  virtual double ChestUnlockSeconds() const = 0;
  // The number of card clips.
  virtual int CardCount() const = 0;
  // The chest page's own overlay, and whether the page stays on screen with its stack empty.
  virtual void SetChestOverlayVisible(bool visible) = 0;
  virtual void SetChestForceVisible(bool visible) = 0;
  // The full-screen button that catches the taps that skip.
  virtual void SetOverlayButtonVisible(bool visible) = 0;
  // The chest shakes and opens in `seconds`. Tweens are made with `owner`.
  virtual Tween ChestOpening(IDisposer& owner, double seconds) = 0;
  // Card `index` is made, flies out after `delay` seconds and stays.
  virtual Tween CardStart(IDisposer& owner, int index, double delay) = 0;
  // The chest leaves, and drops back in when `chestsLeft`.
  virtual Tween ChestEnd(IDisposer& owner, double durationFactor, bool chestsLeft) = 0;
  virtual Tween CardEnd(IDisposer& owner, int index) = 0;
  // The stack of the opened chest still holds some.
  virtual bool ChestsLeft() const = 0;
  // Back to rest: the lid closed, no shine, opaque; the card grid empty; the cards' views gone.
  virtual void ResetChest() = 0;
  virtual void ResetCardGrid() = 0;
  virtual void DeleteCards() = 0;
};

}  // namespace lw
