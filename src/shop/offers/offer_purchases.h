#pragma once

#include <string>
#include <vector>

#include "analytics/transactions.h"
#include "engine/container/inject.h"
#include "items/items_interfaces.h"
#include "shop/shop_interfaces.h"

namespace lw {

class ConsumableKinds;
class OfferKinds;
class IConsumableItemModelPool;
class IIapOffer;
class ITransactionHandlerService;
class ItemTransactionLines;
struct IapSavegame;

// What a purchase of an offer gives, reports and notes (game level).
class OfferPurchases {
 public:
  LW_INJECT(OfferPurchases(IConsumableItemModelPool& items, const ConsumableKinds& kinds, const OfferKinds& offerKinds,
                           ItemTransactionLines& lines, ITransactionHandlerService& reports, IapSavegame& record))
      : items_(items), kinds_(kinds), offerKinds_(offerKinds), lines_(lines), reports_(reports), record_(record) {}

  // Gives each of the offer's lines as its item's kind says (ConsumableKinds::OfferGrant): once for the kinds that
  // define their own amount, Amount times (1 to 1000) for the others, and reports one transaction. Lines outside those
  // limits, or of an unknown item, throw before anything is given.
  void Grant(const IIapOffer& offer, const std::string& transactionId);
  // One report of the purchase, source BuyIap, with what it gave.
  void Report(const IIapOffer& offer, const TransactionLines& received, const std::string& transactionId) const;
  // Whether the player buys the product once, for good: a product of a one-time kind (OfferKinds), and a daily
  // delivery that brings an item which the player has for good once given (ConsumableKinds::OnlyOnce), as a super
  // manager, while it runs.
  bool IsOneTime(const lw::IapProduct& product, const std::vector<IapPackageLine>& packages) const;
  // The offer has been noted as bought (by either sign of its id).
  bool IsBought(int offerId) const;
  void NoteBought(int offerId);

 private:
  IConsumableItemModelPool& items_;
  const ConsumableKinds& kinds_;
  const OfferKinds& offerKinds_;
  ItemTransactionLines& lines_;
  ITransactionHandlerService& reports_;
  IapSavegame& record_;
};

}  // namespace lw
