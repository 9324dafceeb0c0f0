/*
 * Turns a bought offer into items, a transaction report and a note in the savegame. Grant checks
 * the offer's lines, gives the items and then passes what was given to Report. Noting the offer as
 * bought is a separate call that Grant does not make.
 */
#include "shop/offers/offer_purchases.h"

#include <algorithm>
#include <utility>
#include <vector>

#include "analytics/analytics_context.h"
#include "engine/core/errors.h"
#include "items/consumables/consumable_kinds.h"
#include "items/consumables/item_transactions.h"
#include "items/items_interfaces.h"
#include "savegame/model/offer_records.h"
#include "shop/offer_kinds.h"
#include "shop/offers/remote_offer_data.h"
#include "shop/shop_interfaces.h"
#include "utility/text/format.h"

namespace lw {
namespace {

// Gives one line's item as its kind takes it.
void GiveLine(IConsumable& consumable, int amount, OfferLineGrant grant) {
  switch (grant) {
    case OfferLineGrant::Once: consumable.Activate(ConsumableContext::IapOffer); break;
    case OfferLineGrant::ReceiveEach:
      for (int count = 0; count < amount; ++count) consumable.Receive(ConsumableContext::IapOffer);
      break;
    case OfferLineGrant::ActivateEach:
      for (int count = 0; count < amount; ++count) consumable.Activate(ConsumableContext::IapOffer);
      break;
    // This adds to the store in a single change, without activating or receiving the item: 5
    // stored and an amount of 3 give 8.
    case OfferLineGrant::Stored: consumable.StoredAmount().Set(consumable.StoredAmount().Value() + amount); break;
    case OfferLineGrant::Nothing: break;
  }
}

}  // namespace

void OfferPurchases::Grant(const IIapOffer& offer, const std::string& transactionId) {
  struct Line {
    IConsumable* Item;
    int Amount;
    OfferLineGrant How;
  };
  // The lines are collected first and given in a second loop. Giving them while checking would
  // leave the purchase half granted when a later line throws.
  std::vector<Line> grants;
  for (const IapPackageLine& line : offer.Packages()) {
    IConsumableItem* item = items_.GetConsumableItem(line.ItemId);
    if (!item) throw InvalidOperationError(Format("Offer {0} holds the unknown item {1}", offer.Id(), line.ItemId));
    if (line.Amount < 1 || line.Amount > MaxRemoteOfferAmount) {
      throw InvalidOperationError(Format("Offer {0} gives {1} of item {2}", offer.Id(), line.Amount, line.ItemId));
    }
    // A line that only shows in the offer gives nothing, so it is neither granted nor reported.
    const OfferLineGrant how = kinds_.OfferGrant(item->Consumable().Type());
    if (how != OfferLineGrant::Nothing) grants.push_back({&item->Consumable(), line.Amount, how});
  }
  std::vector<const IConsumable*> received;
  for (const Line& grant : grants) {
    GiveLine(*grant.Item, grant.Amount, grant.How);
    // The report is built from single units, so an amount of 3 enters the same item three times.
    for (int count = 0; count < grant.Amount; ++count) received.push_back(grant.Item);
  }
  Report(offer, lines_.ConsumablesToTransactionData(received), transactionId);
}

void OfferPurchases::Report(const IIapOffer& offer, const TransactionLines& received,
                            const std::string& transactionId) const {
  reports_.OnTransactionBatch(TransactionSource::BuyIap, {}, received,
                              AnalyticsContextGenerator::Iap(offer.IapId(), offer.StoreId(), transactionId));
}

// The product's kind decides first, and the lines matter only for a daily delivery. There, one
// item that is had only once is enough to make the whole product one-time, whatever else it
// brings.
bool OfferPurchases::IsOneTime(const IapProduct& product, const std::vector<IapPackageLine>& packages) const {
  if (offerKinds_.Of(product.IapType).OneTime) return true;
  return product.IapType == IapType::DailyDeliveryPackage &&
         std::ranges::any_of(packages, [this](const IapPackageLine& line) {
           return kinds_.OnlyOnce(static_cast<ConsumableType>(line.Type));
         });
}

bool OfferPurchases::IsBought(int offerId) const {
  return ContainsOfferId(record_.BoughtOfferIds, offerId);
}

// Appends without looking for the id, so noting an offer twice stores it twice. IsBought only asks
// whether the id is present, so its answer stays the same.
void OfferPurchases::NoteBought(int offerId) {
  record_.BoughtOfferIds.push_back(offerId);
}

}  // namespace lw
