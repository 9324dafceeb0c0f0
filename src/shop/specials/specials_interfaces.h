#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "domain/offer_types.h"
#include "engine/clock/date_time.h"
#include "engine/core/callback.h"
#include "engine/core/enum.h"
#include "engine/core/ordered_map.h"
#include "engine/reactive/collection.h"
#include "engine/reactive/property.h"
#include "items/items_interfaces.h"
#include "shop/specials/specials_events.h"

// What the other features see of the shop's specials: mystery rewards, daily deals and mystery calendars.
namespace lw {

LW_ENUM(MysteryRewardRarityType, Common = 1, Rare = 2, Epic = 3, Legendary = 4);

// One possible reward of a mystery reward, as the player is shown it. Probability is the table's "Chance", a fraction
// of 1; the draw goes by the weights instead.
struct MysteryRewardLoot {
  IConsumable* Consumable = nullptr;
  float Probability = 0;
  MysteryRewardRarityType Rarity = MysteryRewardRarityType::Common;
};

// content/tables/MysteryRewardConfiguration.csv and MysteryRewardTables.csv, checked when they are read: every
// lookup of a mystery reward that the tables lack throws ContentError.
class IMysteryRewardData {
 public:
  virtual ~IMysteryRewardData() = default;

  // The mystery rewards, in the order of their configuration rows.
  virtual const std::vector<int>& MysteryIds() const = 0;
  // The super cash of one opening without a ticket.
  virtual double GetCost(int mysteryId) const = 0;
  virtual bool IsTutorial(int mysteryId) const = 0;
  // The rewards whose rarity lies in [minRarity, maxRarity], in table order: their weights, or with returnRarity
  // their rarities.
  virtual OrderedMap<int, int> GetPossibleRewardsWeights(int mysteryId, int minRarity, int maxRarity,
                                                         bool returnRarity) const = 0;
  // Every reward's shown chance, in table order.
  virtual OrderedMap<int, float> GetPossibleRewardsChances(int mysteryId) const = 0;
  virtual int GetRarity(int itemId, int mysteryId) const = 0;
  virtual int GetMaxRarity(int mysteryId) const = 0;
  // The highest rarity less one, whether or not a reward has it.
  virtual int GetSecondHighestRarity(int mysteryId) const = 0;
  // The lowest rarity that the next opening may draw, from the counters as they stand before it.
  virtual int GetMinRarity(int mysteryId, int lowRollCount, int highRollCount) const = 0;
  // The counter that a new record starts with: the low one, or the high one.
  virtual int GetStartingRoll(int mysteryId, bool isLow) const = 0;
};

// content/config/mystery_rewards.json as the other features read it.
class IMysteryRewardConfig {
 public:
  virtual ~IMysteryRewardConfig() = default;
  // The ticket kind of a mystery reward; none for an item that is no mystery reward.
  virtual std::optional<lw::MysteryRewardTicketType> GetTicketType(int itemId) const = 0;
};

// The draws of the mystery rewards, with their pity counters. A run of openings without a reward of the two highest
// rarities narrows the next draw to those two, and a longer run without the highest to the highest alone.
class IMysteryRewardModel {
 public:
  virtual ~IMysteryRewardModel() = default;

  // Draws first; then `charge` takes the price, and only when it says yes is the reward granted (into the inventory),
  // counted and announced (MysteryRewardUnlockedEvent). Gives the drawn item, or null when the charge refused. A draw
  // that fails throws before anything is charged.
  virtual IConsumable* GiveReward(int mysteryId, const Callback<bool(const IConsumable& drawn)>& charge) = 0;
  virtual std::vector<MysteryRewardLoot> GetLootTable(int mysteryId) const = 0;
  // How often the mystery reward has been opened, ever; the trigger offers read it.
  virtual int UsedTicketCount(int mysteryId) const = 0;
};

class ICheatMysteryRewardModel {
 public:
  virtual ~ICheatMysteryRewardModel() = default;
  // Each opening then raises the high counter by 11, so that the highest rarity comes soon.
  virtual void SetMultiplyHighRollsByTen(bool on) = 0;
};

// The ticket of a mystery reward: the inventory counts them, and each opens the mystery reward once for free.
// Its LocalizationKey is the term of the mystery reward's header.
class IMysteryRewardConsumable : public INamedConsumable {
 public:
  virtual std::vector<MysteryRewardLoot> GetLootTable() const = 0;
  virtual bool HasFreeCoupons() const = 0;
};

// A mystery reward in the shop: Buy opens it with a ticket, or else for its super cash through the balance's checked
// spend. Its cost is 1 while a ticket is held.
class IMysteryRewardShopItem : public IConsumableItem {
 public:
  virtual IMysteryRewardConsumable& MysteryRewardConsumable() const = 0;
  // Opens it again, without asking: from the reveal's "Buy another".
  virtual void BuyAgain() = 0;
  // Asks first, and opens it on "Yes".
  virtual void ConfirmPurchase() = 0;
};

// One daily deal as the player saw it: its slot (1 to 3), its item, and the draw that it came from.
struct DailyDealOffer {
  int SlotIndex = 0;
  int ItemId = 0;
  int Draw = 0;
};

// Three boosts a local day, drawn by weekday and slot, each sold once for super cash.
class IDailyDealModel {
 public:
  virtual ~IDailyDealModel() = default;

  // Until the next draw, at local midnight.
  virtual ReadOnlyProperty<std::int64_t> RefreshInSeconds() const = 0;
  // The item ids on offer, slot 1 first; a new value with each draw.
  virtual ReadOnlyProperty<std::vector<int>> Deals() const = 0;
  // The ids of the deals bought since the last draw.
  virtual ReadOnlyCollection<int> DailyDealShopItems() const = 0;
  virtual DailyDealOffer Offer(int slotIndex) const = 0;
  // Pays the deal's price through the balance's checked spend and puts the boost into the inventory, marking every
  // slot of that item bought. Nothing happens, and it says false, when the slot has been drawn anew since the offer
  // was seen, when it is bought already, or when the balance is short.
  virtual bool Buy(const DailyDealOffer& offer) = 0;
};

class ICheatDailyDealModel {
 public:
  virtual ~ICheatDailyDealModel() = default;
  virtual void ForceRefreshDailyDeals() = 0;
};

// One mystery calendar: a run of local days, each with its offer. Day 1 is the start date; a new day begins at each
// local midnight; the calendar is active from day 1 to its last day. Offer ids may be given with either sign.
class IMysteryCalendarModel {
 public:
  virtual ~IMysteryCalendarModel() = default;

  virtual int CalendarId() const = 0;
  virtual ReadOnlyProperty<bool> CalendarIsActive() const = 0;
  // Below 1 before the start, above DurationInDays after the end.
  virtual ReadOnlyProperty<int> CurrentDay() const = 0;
  // Until the next local midnight while the calendar is active; 0 otherwise.
  virtual ReadOnlyProperty<std::int64_t> CurrentOfferRemainingSeconds() const = 0;
  virtual int DurationInDays() const = 0;
  // The offer of the current day, or of a day: before the start the first day's, after the end the last day's.
  virtual int GetCurrentOfferId() const = 0;
  virtual int GetOfferIdAtDay(int day) const = 0;
  virtual bool ContainsOffer(int offerId) const = 0;
  virtual bool IsLastOffer(int offerId) const = 0;
  // Notes the offer as bought or claimed, in the savegame.
  virtual void ConsumeOffer(int offerId) = 0;
  virtual bool IsOfferConsumed(int offerId) const = 0;
  // The local date of a day; also for the days before and after the calendar.
  virtual DateTime GetDate(int day) const = 0;
};

class IMysteryCalendarModelPool {
 public:
  virtual ~IMysteryCalendarModelPool() = default;

  virtual const std::vector<IMysteryCalendarModel*>& Models() const = 0;
  // The first calendar that holds the offer; null for an offer of none.
  virtual IMysteryCalendarModel* GetMysteryCalendarModel(int offerId) const = 0;
};

// For the developer tools: forgets every bought or claimed calendar offer.
class ICheatMysteryCalendarPool {
 public:
  virtual ~ICheatMysteryCalendarPool() = default;
  virtual void ResetConsumedOffers() = 0;
};

}  // namespace lw
