/*
 * Builds the shop's entries from the item table and carries out their purchases. CreateShopItems
 * fills the pool with one entry per item it makes, and an entry pairs the item with its price and
 * its way of being bought. Entries with a super cash price spend first and hand over the item only
 * if the spend succeeds, and the spend carries the analytics reason, so it must be complete before
 * the charge. ConsumableProvider is the way in for items that are given without a charge: it looks
 * the item up in the pool, receives it and reports it.
 */
#include "items/consumables/item_pool.h"

#include <algorithm>

#include "analytics/analytics_context.h"
#include "currency/super_cash.h"
#include "engine/container/container.h"
#include "engine/core/errors.h"
#include "framework/events/event_bus.h"
#include "items/consumables/consumable_kinds.h"
#include "items/consumables/consumables.h"
#include "items/consumables/item_transactions.h"
#include "items/items_events.h"
#include "ui/feedback/purchase_confirmation.h"
#include "utility/text/format.h"

namespace lw {

// Searches in the order of adding, so the first of two entries with one id wins. An unknown id
// gives null, which callers have to check.
IConsumableItem* ConsumableItemModelPool::GetConsumableItem(int id) const {
  const auto entry = std::ranges::find(entries_, id, [](const IConsumableItem* item) { return item->Id(); });
  return entry == entries_.end() ? nullptr : *entry;
}

std::vector<IConsumable*> ConsumableItemModelPool::GetAllConsumables() const {
  std::vector<IConsumable*> items;
  for (const IConsumableItem* entry : entries_) {
    IConsumable* item = &entry->Consumable();
    // Compares addresses, not ids: entries that share one item yield it once, at its first place.
    // Entries for A, B, A give A, B.
    if (std::ranges::count(items, item) == 0) items.push_back(item);
  }
  return items;
}

std::vector<ConsumablePackage> ConsumableItemModelPool::GetConsumablePackages(
    const OrderedMap<int, int>& amounts) const {
  std::vector<ConsumablePackage> packages;
  for (const auto& [id, amount] : amounts) {
    const IConsumableItem* entry = GetConsumableItem(id);
    // One unknown id fails the whole call, so a caller gets packages for all the ids or none.
    if (!entry) throw ContentError("tables/Items.csv", 0, Format("No consumable with id: {0}", id));
    packages.push_back({.Amount = amount, .Consumable = &entry->Consumable()});
  }
  return packages;
}

IConsumable& ConsumableProvider::ClaimConsumable(int id, ConsumableContext context, TransactionSource source) {
  const IConsumableItem* entry = pool_.GetConsumableItem(id);
  // Checked before anything is received, so an unknown id changes no count and sends no report.
  if (!entry) throw ContentError("tables/Items.csv", 0, Format("No consumable with id: {0}", id));
  IConsumable& item = entry->Consumable();
  item.Receive(context);
  reports_.OnTransactionBatch(source, {}, {lines_.ConsumableToTransactionData(item)}, std::nullopt);
  return item;
}

// Each kind applies itself as it likes: the ad removal for good, an offer's description of gems not at all.
void GrantingShopItemModel::Buy(const std::string&) {
  // Nothing is charged or checked here, and the transaction id is not used: payment has to be
  // settled before the call.
  item_.Activate(ConsumableContext::Unused);
}

void BoostShopItemModel::Buy(const std::string&) {
  const SpendReason reason{.Source = TransactionSource::BuyBoost,
                           .Received = {lines_.ConsumableToTransactionData(item_)}};
  if (!superCash_.SuperCash().TrySpend(costs_, reason)) return;
  // This event goes out before the count rises and UpdateItemShopEvent after it, so a listener
  // that needs the new count has to use the second.
  bus_.Publish(ShopItemBoughtEvent{item_.Id()});
  // Receive, not Activate: the boost is counted and does not start running.
  item_.Receive(ConsumableContext::BoughtWithSuperCash);
  bus_.Publish<UpdateItemShopEvent>();
}

void DecorationShopItemModel::Buy(const std::string&) {
  const SpendReason reason{.Source = TransactionSource::BuyWarehouseDecoration,
                           .Received = {lines_.ConsumableToTransactionData(item_)}};
  if (!superCash_.SuperCash().TrySpend(costs_, reason)) return;
  item_.Activate(ConsumableContext::BoughtWithSuperCash);
}

ConfirmedSuperCashItemModel::ConfirmedSuperCashItemModel(IConsumable& item, double costs, bool inItemShop,
                                                         std::optional<CashType> shownCash,
                                                         IPremiumCurrencyProvider& superCash,
                                                         IPurchaseConfirmPopupService& confirmations, IEventBus& bus,
                                                         IDisposer& disposer)
    : item_(item),
      costs_(costs),
      inItemShop_(inItemShop),
      shownCash_(shownCash),
      superCash_(superCash),
      confirmations_(confirmations),
      bus_(bus),
      disposer_(disposer) {}

int ConfirmedSuperCashItemModel::Id() const {
  return item_.Id();
}

IConsumable& ConfirmedSuperCashItemModel::Consumable() const {
  return item_;
}

// Buys without asking and without AnnounceBought; ConfirmPurchase is the path that does both.
void ConfirmedSuperCashItemModel::Buy(const std::string&) {
  if (Charge()) item_.Activate(ConsumableContext::BoughtWithSuperCash);
}

Promise<bool> ConfirmedSuperCashItemModel::ConfirmPurchase() {
  return confirmations_.ConfirmConsumablePurchaseWithSuperCash(*this, shownCash_)
      .ThenSelect(disposer_, [this](ConfirmationPopupResult answer) {
        // The order of the test matters: Charge spends, so it must run only after a Confirmed
        // answer. The balance is thus checked when the answer arrives, and a short one gives false
        // with nothing granted.
        if (answer != ConfirmationPopupResult::Confirmed || !Charge()) return false;
        item_.Activate(ConsumableContext::BoughtWithSuperCash);
        AnnounceBought();
        return true;
      });
}

bool ConfirmedSuperCashItemModel::Spend(const SpendReason& reason) {
  return superCash_.SuperCash().TrySpend(costs_, reason);
}

// The base keeps the item as a plain IConsumable in a private member; the second reference here
// keeps the full type, which Charge needs for the production time and the amount.
InstantCashShopItemModel::InstantCashShopItemModel(InstantCashConsumable& item, double costs, bool inItemShop,
                                                   CashType cashType, IPremiumCurrencyProvider& superCash,
                                                   IPurchaseConfirmPopupService& confirmations,
                                                   ItemTransactionLines& lines, IEventBus& bus, IDisposer& disposer)
    : ConfirmedSuperCashItemModel(item, costs, inItemShop, cashType, superCash, confirmations, bus, disposer),
      item_(item),
      cashType_(cashType),
      lines_(lines) {}

const IInstantCashConsumable& InstantCashShopItemModel::InstantCash() const {
  return item_;
}

bool InstantCashShopItemModel::Charge() {
  // Runs before the item is activated, so the cash is listed as received before it is paid out.
  // Activate then sends no report of its own, as its context is not Inventory.
  return Spend({.Source = TransactionSource::BuyInstantCash,
                .Context = AnalyticsContextGenerator::InstantCash(Id(), item_.ProductionTimeInSeconds()),
                .Received = {lines_.Currencies().CreateSoftCurrencyTransactionData(
                    item_.MoneyToGetByInstantCash().Value(), cashType_)}});
}

void InstantCashShopItemModel::AnnounceBought() {
  // The event holds a pointer to this entry, so it is good only while the pool lives.
  Bus().Publish(InstantCashShopItemBoughtEvent{this});
}

void CreateShopItems(Container& game, ConsumableItemModelPool& pool) {
  const IItemShopData& items = game.Resolve<IItemShopData>();
  const ConsumableKinds& kinds = game.Resolve<ConsumableKinds>();
  IPremiumCurrencyProvider& superCash = game.Resolve<IPremiumCurrencyProvider>();
  ItemTransactionLines& lines = game.Resolve<ItemTransactionLines>();
  IEventBus& bus = game.Resolve<IEventBus>();
  for (const int id : items.Items()) {
    const double costs = items.SuperCashCost(id);
    const bool inItemShop = items.CanBeBoughtInItemShop(id);
    const ConsumableType type = items.GetConsumableType(id);
    // Asked before the switch, so a registered kind takes precedence over a case below.
    if (kinds.Contains(type)) {
      // A kind whose feature's models come before the items' keeps its place in table order; the others wait for
      // their feature's step.
      if (kinds.MadeWithTheItems(type)) kinds.MakeItem(game, pool, type, id);
      continue;
    }
    // The one place that reads the table's kinds into the items' own classes; a feature's kind is registered above.
    switch (type) {
      case ConsumableType::Boost:
        pool.Emplace<BoostShopItemModel>(game.Instantiate<BoostConsumable>(id), costs, inItemShop, superCash, lines,
                                         bus);
        break;
      case ConsumableType::InstantCash:
        // The last argument passes the container as the disposer, which ties the answer to an open
        // confirmation to the game level's lifetime.
        pool.Emplace<InstantCashShopItemModel>(game.Instantiate<InstantCashConsumable>(id), costs, inItemShop,
                                               game.Resolve<CashType>(), superCash,
                                               game.Resolve<IPurchaseConfirmPopupService>(), lines, bus, game);
        break;
      case ConsumableType::SuperCash:
        pool.Emplace<GrantingShopItemModel>(game.Instantiate<SuperCashConsumable>(id), false);
        break;
      case ConsumableType::SkillPoint:
        // Unlike the other granting entries, which pass false, this one fills the item shop flag
        // from the table's in-app purchase column, not from inItemShop.
        pool.Emplace<GrantingShopItemModel>(game.Instantiate<SkillPointConsumable>(id), items.CanBeBoughtInIapShop(id));
        break;
      case ConsumableType::NoAds:
        pool.Emplace<GrantingShopItemModel>(game.Instantiate<NoAdsConsumable>(id), false);
        break;
      case ConsumableType::WarehouseDecoration:
        // inItemShop is not passed on, as a decoration's entry answers false whatever the table
        // says.
        pool.Emplace<DecorationShopItemModel>(game.Instantiate<DecorationConsumable>(id), costs, superCash, lines);
        break;
      case ConsumableType::MysteryReward: break;  // the shop's specials add them, with their draws
      default:
        // Stops the build at the first such row; entries of earlier rows are already in the pool
        // by then.
        throw ContentError("tables/Items.csv", 0,
                           Format("item {0}: the kind {1} is not in the game yet", id, EnumName(type)));
    }
  }
}

}  // namespace lw
