#pragma once

#include <memory>
#include <optional>
#include <vector>

#include "domain/cash_type.h"
#include "engine/container/inject.h"
#include "items/items_interfaces.h"
#include "utility/promises/promise.h"

namespace lw {

class Container;
class IEventBus;
class IPremiumCurrencyProvider;
class IPurchaseConfirmPopupService;
class ItemTransactionLines;
class InstantCashConsumable;
class ITransactionHandlerService;
struct SpendReason;

// The items of the game level, in the order in which they were added.
class ConsumableItemModelPool final : public Implements<IConsumableItemModelPool> {
 public:
  const std::vector<IConsumableItem*>& ConsumableItems() const override { return entries_; }
  bool ConsumableExists(int id) const override { return GetConsumableItem(id) != nullptr; }
  IConsumableItem* GetConsumableItem(int id) const override;
  std::vector<IConsumable*> GetAllConsumables() const override;
  std::vector<ConsumablePackage> GetConsumablePackages(const OrderedMap<int, int>& amounts) const override;

  void Add(IConsumableItem& entry) { entries_.push_back(&entry); }
  // Makes an entry that the pool keeps, and adds it.
  template <class Entry, class... Arguments>
  Entry& Emplace(Arguments&&... arguments) {
    auto& entry = *owned_.emplace_back(std::make_unique<Entry>(std::forward<Arguments>(arguments)...));
    Add(entry);
    return static_cast<Entry&>(entry);
  }

 private:
  std::vector<IConsumableItem*> entries_;
  std::vector<std::unique_ptr<IConsumableItem>> owned_;
};

class ConsumableProvider final : public Implements<IConsumableProvider> {
 public:
  LW_INJECT(ConsumableProvider(IConsumableItemModelPool& pool, ITransactionHandlerService& reports,
                               ItemTransactionLines& lines))
      : pool_(pool), reports_(reports), lines_(lines) {}

  // Receives it, and reports one transaction of the source that received it.
  IConsumable& ClaimConsumable(int id, ConsumableContext context, TransactionSource source) override;

 private:
  const IConsumableItemModelPool& pool_;
  ITransactionHandlerService& reports_;
  const ItemTransactionLines& lines_;
};

// An entry that only hands out its item, which applies itself: super cash and skill points at once, the ad removal
// for good, a description not at all. It costs nothing here; the shop sells it for money.
class GrantingShopItemModel final : public Implements<IConsumableItem> {
 public:
  GrantingShopItemModel(IConsumable& item, bool inItemShop) : item_(item), inItemShop_(inItemShop) {}

  int Id() const override { return item_.Id(); }
  void Buy(const std::string& transactionId) override;
  IConsumable& Consumable() const override { return item_; }
  bool CanBeBoughtInItemShop() const override { return inItemShop_; }
  double Costs() const override { return 0; }

 private:
  IConsumable& item_;
  bool inItemShop_;
};

// A boost for super cash: it goes into the inventory.
class BoostShopItemModel final : public Implements<IConsumableItem> {
 public:
  BoostShopItemModel(IConsumable& item, double costs, bool inItemShop, IPremiumCurrencyProvider& superCash,
                     ItemTransactionLines& lines, IEventBus& bus)
      : item_(item), costs_(costs), inItemShop_(inItemShop), superCash_(superCash), lines_(lines), bus_(bus) {}

  int Id() const override { return item_.Id(); }
  // Nothing happens unless the balance covers the price.
  void Buy(const std::string& transactionId) override;
  IConsumable& Consumable() const override { return item_; }
  bool CanBeBoughtInItemShop() const override { return inItemShop_; }
  double Costs() const override { return costs_; }

 private:
  IConsumable& item_;
  double costs_;
  bool inItemShop_;
  IPremiumCurrencyProvider& superCash_;
  const ItemTransactionLines& lines_;
  IEventBus& bus_;
};

// A warehouse decoration for super cash: paid through the balance's checked spend, then granted, which unlocks it.
class DecorationShopItemModel final : public Implements<IConsumableItem> {
 public:
  DecorationShopItemModel(IConsumable& item, double costs, IPremiumCurrencyProvider& superCash,
                          ItemTransactionLines& lines)
      : item_(item), costs_(costs), superCash_(superCash), lines_(lines) {}

  int Id() const override { return item_.Id(); }
  // Nothing happens unless the balance covers the price.
  void Buy(const std::string& transactionId) override;
  IConsumable& Consumable() const override { return item_; }
  bool CanBeBoughtInItemShop() const override { return false; }
  double Costs() const override { return costs_; }

 private:
  IConsumable& item_;
  double costs_;
  IPremiumCurrencyProvider& superCash_;
  const ItemTransactionLines& lines_;
};

// Sold for super cash after a confirmation: asks first (and, when the balance is short, offers super cash); on "Yes"
// pays and grants only when the balance covers the price, and announces the purchase.
class ConfirmedSuperCashItemModel : public Implements<IConsumableItem> {
 public:
  int Id() const override;
  // Pays and grants only when the balance covers the price.
  void Buy(const std::string& transactionId) override;
  IConsumable& Consumable() const override;
  bool CanBeBoughtInItemShop() const override { return inItemShop_; }
  double Costs() const override { return costs_; }

  // The promise says whether it was bought.
  Promise<bool> ConfirmPurchase();

 protected:
  ConfirmedSuperCashItemModel(IConsumable& item, double costs, bool inItemShop, std::optional<CashType> shownCash,
                              IPremiumCurrencyProvider& superCash, IPurchaseConfirmPopupService& confirmations,
                              IEventBus& bus, IDisposer& disposer);

  bool Spend(const SpendReason& reason);
  IEventBus& Bus() const { return bus_; }

 private:
  virtual bool Charge() = 0;
  virtual void AnnounceBought() = 0;

  IConsumable& item_;
  double costs_;
  bool inItemShop_;
  std::optional<CashType> shownCash_;
  IPremiumCurrencyProvider& superCash_;
  IPurchaseConfirmPopupService& confirmations_;
  IEventBus& bus_;
  IDisposer& disposer_;
};

// Instant cash for super cash: paid into the open mine at once.
class InstantCashShopItemModel final : public ConfirmedSuperCashItemModel {
 public:
  InstantCashShopItemModel(InstantCashConsumable& item, double costs, bool inItemShop, CashType cashType,
                           IPremiumCurrencyProvider& superCash, IPurchaseConfirmPopupService& confirmations,
                           ItemTransactionLines& lines, IEventBus& bus, IDisposer& disposer);

  const IInstantCashConsumable& InstantCash() const;

 private:
  bool Charge() override;
  void AnnounceBought() override;

  InstantCashConsumable& item_;
  CashType cashType_;
  const ItemTransactionLines& lines_;
};

// Makes an item and its entry for each row of the item table and adds them to the pool, in table order; the mystery
// rewards are left to the shop's specials, which add theirs after these, and a kind that a feature has registered
// (`ConsumableKinds`) to that feature's step. A kind that this game does not have yet fails with the row's id: the
// table is wrong, and this shows at the first game build.
void CreateShopItems(Container& game, ConsumableItemModelPool& pool);

}  // namespace lw
