#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "domain/gem_type.h"
#include "domain/hud_resource_type.h"
#include "domain/transaction_types.h"
#include "engine/core/enum.h"
#include "engine/core/errors.h"
#include "engine/core/ordered_map.h"
#include "engine/reactive/property.h"

namespace lw {

class IDisposer;
class Node;

// What an item is. Stored as its number; there is no 0.
LW_ENUM(ConsumableType, Boost = 1, InstantCash = 2, SuperCash = 3, DoubleIdleCash = 4, DoubleCash = 5, SkillPoint = 6,
        SuperManager = 7, Chest = 8, Gems = 9, Avatar = 10, SeasonPass = 11, EventSeasonExperience = 12,
        MysteryReward = 13, WarehouseDecoration = 14, InstantGem = 15, GemDescription = 16, NoAds = 17);

// Why an item is granted or used. Only boosts and instant cash look at it: a use from the inventory is reported.
LW_ENUM(ConsumableContext, BoughtWithSuperCash = 0, ConversionAd, DailyDelivery, DailyReward, DebugCheats,
        EventMineReward, EventSeasonReward, ExchangedForCoupon, ExpeditionReward, FirstPurchaseBonus, FriendReferral,
        IapOffer, ImpossibleMineReward, Inventory, ItemTicket, LuckyDraw, LuckyWheel, MainlandBlockCompletionReward,
        RegularMysteryBoost, SuperMysteryBoost, LuckyWheelBonusReward, SuperCashBundle, TutorialMysteryBoost,
        ConsumableAdBoostReward, Unused);

// What a tile or a confirmation is about.
LW_ENUM(ConfirmType, Buy = 0, Use = 1);

// The two doublers have fixed ids and no row in the item table; their offers have the same numbers (either sign).
inline constexpr int DoubleIdleCashItemId = -1;
inline constexpr int DoubleCashItemId = -2;

// An item: a row of the item table, or one of the doublers. One instance for each id and game level.
class IConsumableData {
 public:
  virtual ~IConsumableData() = default;

  virtual ConsumableType Type() const = 0;
  // How many the inventory holds. Kinds that act at once keep 0. Stored kinds write each change to the savegame.
  virtual ReactiveProperty<int> StoredAmount() const = 0;
  virtual int Id() const = 0;
};

// The texts of an item whose kind a feature brings, which the items' texts (ConsumableTexts) do not know: the item
// says them itself, and its Description is what it is. A text that does not fit the kind keeps its default here: no
// words where a place may stay empty, and ArgumentOutOfRangeError where the items' own kinds refuse it too.
class IConsumableKindTexts {
 public:
  virtual ~IConsumableKindTexts() = default;
  // What an offer's preview shows of `count` items.
  virtual std::string PreviewDescription(int count) const = 0;
  // A few words beside its picture and count: "3 Rare Chest".
  virtual std::string SimpleDescription() const { return PreviewDescription(0); }
  // The text on a season level's reward tile.
  virtual std::string SeasonRewardDescription(int /*count*/) const { return {}; }
  // What a day of the daily reward's calendar shows beside its picture.
  virtual std::string CalendarText() const { return {}; }
  // The reward popup's line for `amount` items.
  virtual std::string RewardPopupDescription(double /*amount*/) const { Refuse("A reward popup's line"); }
  // The line of an event's reward that grants `count` of it, after its icon (`icon`).
  virtual std::string RewardLine(int /*count*/, const std::string& /*icon*/) const { Refuse("An event reward's line"); }
  // The tag of the item's icon inside a text.
  virtual std::string InlineSprite() const { Refuse("An inline sprite"); }
  // How much one item stands for in a transaction.
  virtual double Amount() const { Refuse("An amount"); }

 private:
  [[noreturn]] static void Refuse(const char* what) {
    throw ArgumentOutOfRangeError(std::string(what) + " for this kind of item has not been defined.");
  }
};

class IConsumable : public IConsumableData {
 public:
  // Its kind's own texts; none for the kinds whose texts the items know.
  virtual const IConsumableKindTexts* KindTexts() const { return nullptr; }
  // Applies the item now.
  virtual void Activate(ConsumableContext context) = 0;
  // Takes one into the inventory; a kind that cannot be stored applies itself instead.
  virtual void Receive(ConsumableContext context) = 0;
  virtual bool IsDaily() const = 0;
  // For logs and the developer tools: "FreeIncomeBoost_2X_1H", "InstantCash_1H", "SuperCash_100", ...
  virtual std::string Name() const = 0;
  // What it does, for the player, in the current language: "For 30 min, all your mines earn 2x as much."
  virtual std::string Description() const = 0;

  // What the item answers of itself, so that those who show or grant it need not know its kind.
  // What one item stands for: the super cash, skill points or gems that it pays; 1 for a kind that counts itself.
  virtual double Amount() const { return KindTexts() ? KindTexts()->Amount() : 1; }
  // The seconds that it lasts (a boost) or pays of production (instant cash); none for a kind without a time.
  virtual std::optional<std::int64_t> Seconds() const { return std::nullopt; }
  // The income factor that it adds while it lasts (a boost); none for the others.
  virtual std::optional<double> IncomeFactor() const { return std::nullopt; }
  // The HUD's counter that it pays into at once: super cash, a tree's skill points, a gem; none for the others.
  virtual std::optional<HudResourceType> Counter() const { return std::nullopt; }
};

// An item that the player knows by a name of its own, as the ticket of a mystery reward: the term of that name.
class INamedConsumable {
 public:
  virtual ~INamedConsumable() = default;
  virtual std::string LocalizationKey() const = 0;
};

// A super manager as an item: granting it hires the super manager at the starting level.
class ISuperManagerConsumable {
 public:
  virtual ~ISuperManagerConsumable() = default;
  virtual int SuperManagerId() const = 0;
  virtual int StartingLevel() const = 0;
  // The names of its rarity and area, for the analytics.
  virtual std::string RarityName() const = 0;
  virtual std::string AreaName() const = 0;
};

// An income boost for every mine: it adds its factor for so many seconds.
class IBoostConsumable {
 public:
  virtual ~IBoostConsumable() = default;

  virtual std::int64_t ActiveTimeSeconds() const = 0;
  virtual double CompleteIncomeIncreaseFactor() const = 0;
};

// So many seconds of the open mine's production, paid at once.
class IInstantCashConsumable {
 public:
  virtual ~IInstantCashConsumable() = default;

  virtual ReadOnlyProperty<double> MoneyToGetByInstantCash() const = 0;
  virtual std::int64_t ProductionTimeInSeconds() const = 0;
};

class ISuperCashConsumable {
 public:
  virtual ~ISuperCashConsumable() = default;
  virtual double SuperCashAmount() const = 0;
};

class ISkillPointConsumable {
 public:
  virtual ~ISkillPointConsumable() = default;
  virtual std::int64_t SkillPointAmount() const = 0;
};

// Gems of a gems offer: so many of one gem as the current gems offer holds.
class IGemConsumable {
 public:
  virtual ~IGemConsumable() = default;
  virtual lw::GemType GemType() const = 0;
  virtual double AmountToReceive() const = 0;
};

// Gems of one kind for super cash: what the best super mine unlocked for that gem pays in all, with the gem bonus, so
// it grows with the mainland. 0 until such a mine is unlocked.
class IInstantGemConsumable {
 public:
  virtual ~IInstantGemConsumable() = default;
  virtual lw::GemType GemType() const = 0;
  virtual ReadOnlyProperty<double> AmountOfGems() const = 0;
};

// Chests for the collection: ChestAmount chests of ChestType, a ChestType number, or AnyChestType for the item that
// stands for any chest.
inline constexpr int AnyChestType = -1;
class IChestConsumable {
 public:
  virtual ~IChestConsumable() = default;
  virtual int ChestType() const = 0;
  virtual int ChestAmount() const = 0;
};

// An item whose purchase can be taken back.
class IRefundable {
 public:
  virtual ~IRefundable() = default;
  virtual void Refund() = 0;
};

// Something for sale: an item of the item shop, or an offer of the shop. The transaction id names a store purchase.
class IShopItem {
 public:
  virtual ~IShopItem() = default;

  virtual int Id() const = 0;
  virtual void Buy(const std::string& transactionId) = 0;
};

// An item as the shops, offers and the inventory show it: with its price in super cash. Buy charges that price,
// through the balance's checked spend, where the kind is sold for super cash, and grants the item.
class IConsumableItem : public IShopItem {
 public:
  virtual IConsumable& Consumable() const = 0;
  virtual bool CanBeBoughtInItemShop() const = 0;
  virtual double Costs() const = 0;
};

// An item with a count: the content unit of offers, deliveries and rewards. The granting feature says what the count
// means for each kind.
struct ConsumablePackage {
  int Amount = 0;
  IConsumable* Consumable = nullptr;
};

// All items of the game level, by id. Entries are never removed.
class IConsumableItemModelPool {
 public:
  virtual ~IConsumableItemModelPool() = default;

  virtual const std::vector<IConsumableItem*>& ConsumableItems() const = 0;
  virtual bool ConsumableExists(int id) const = 0;
  virtual IConsumableItem* GetConsumableItem(int id) const = 0;
  // Each item once, in the order of the entries.
  virtual std::vector<IConsumable*> GetAllConsumables() const = 0;
  // One package for each pair, in order. Throws ContentError for an id without an entry.
  virtual std::vector<ConsumablePackage> GetConsumablePackages(const OrderedMap<int, int>& amounts) const = 0;
};

// Grants one item by id and reports it as one transaction.
class IConsumableProvider {
 public:
  virtual ~IConsumableProvider() = default;
  virtual IConsumable& ClaimConsumable(int id, ConsumableContext context, TransactionSource source) = 0;
};

// The item table, content/tables/Items.csv. Every lookup of an id that the table lacks throws ContentError.
class IItemShopData {
 public:
  virtual ~IItemShopData() = default;

  virtual const std::vector<int>& Items() const = 0;
  virtual bool Contains(int id) const = 0;
  virtual ConsumableType GetConsumableType(int id) const = 0;
  virtual std::int64_t ActiveTimeSeconds(int id) const = 0;
  virtual double CompleteIncomeIncreaseFactor(int id) const = 0;
  virtual double SuperCashCost(int id) const = 0;
  virtual std::int64_t InstantCashTime(int id) const = 0;
  virtual bool IsDaily(int id) const = 0;
  virtual bool CanBeBoughtInItemShop(int id) const = 0;
  virtual bool CanBeBoughtInIapShop(int id) const = 0;
  virtual double SuperCashAmount(int id) const = 0;
  virtual std::int64_t SkillPointAmount(int id) const = 0;
  virtual int SkillPathId(int id) const = 0;
  // An item of the kind SuperManager: whom it grants, and at which level.
  virtual int SuperManagerId(int id) const = 0;
  virtual int StartingLevel(int id) const = 0;
  // An item of the kind Gems or InstantGem: which gem it gives.
  virtual GemType GemId(int id) const = 0;
  // The item that grants a super manager; none where no item does.
  virtual std::optional<int> SuperManagerConsumableId(int superManagerId) const = 0;
  // An item of the kind Chest: how many chests of which type (a `ChestType` number; -1 for a chest of any type).
  virtual int ChestType(int id) const = 0;
  virtual int ChestAmount(int id) const = 0;
};

// The "new" markers of the inventory, one per item id, kept in the savegame.
class IConsumableNotificationPersistence {
 public:
  virtual ~IConsumableNotificationPersistence() = default;

  // The ids with a marker, in the order in which they came.
  virtual ReadOnlyProperty<std::vector<int>> ActiveNotifications() const = 0;
  virtual void AddNotificationForId(int id) = 0;
  virtual void DismissNotificationForId(int id) = 0;
  virtual void DismissAllNotificationsForType(ConsumableType type) = 0;
  virtual bool Contains(int id) const = 0;
  virtual bool Contains(ConsumableType type) const = 0;
};

// Describes an item for the analytics (an AnalyticsContext): each kind has one strategy, which makes its context or,
// for the kinds that need none (super cash, the doublers), nothing.
class IConsumableConversionStrategy {
 public:
  virtual ~IConsumableConversionStrategy() = default;

  virtual ConsumableType TypeToConvert() const = 0;
  // Throws std::bad_cast for an item that is not of its kind.
  virtual std::optional<OrderedMap<std::string, std::string>> ConvertToContext(const IConsumable& item) const = 0;
};

// The strategies of the kinds that the game has, one for each.
class IConsumableConversionService {
 public:
  virtual ~IConsumableConversionService() = default;

  // False for null, and for a kind without a strategy.
  virtual bool CanConvert(const IConsumable* item) const = 0;
  // Throws ArgumentError for a kind without a strategy.
  virtual std::optional<OrderedMap<std::string, std::string>> ConvertToMetadata(const IConsumable& item) const = 0;
};

// The picture of an item, as a sprite name (content/art). Throws ContentError for an id without one.
class IConsumableSpriteService {
 public:
  virtual ~IConsumableSpriteService() = default;

  virtual std::string GetConsumableSprite(int id) const = 0;
  virtual std::string GetGenericConsumableSprite(ConsumableType type) const = 0;
  // The picture of an item in the daily reward, which may differ from its own, and again while the super cash
  // reduction test is on.
  virtual std::string GetDailyRewardConsumableSprite(int id, bool superCashReductionEnabled) const = 0;
};

// Builds the item tiles that the shop shows in its categories. They return to their pool when the disposer ends.
class IItemShopTileFactory {
 public:
  virtual ~IItemShopTileFactory() = default;

  // The instant cash of the item shop, shortest first, each opening the purchase confirmation.
  virtual void CreateInstantCashItemPackages(Node& parent, IDisposer& disposer) = 0;
};

}  // namespace lw
