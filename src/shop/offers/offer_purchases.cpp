#include "shop/offers/offer_purchases.h"

#include <utility>
#include <vector>

#include "analytics/analytics_context.h"
#include "engine/core/errors.h"
#include "items/consumables/item_transactions.h"
#include "items/items_interfaces.h"
#include "savegame/model/offer_records.h"
#include "shop/offers/remote_offer_data.h"
#include "shop/shop_interfaces.h"
#include "utility/text/format.h"

namespace lw {
namespace {

// The kinds whose item says itself how much it gives: one activation, whatever the amount.
bool GivesItsOwnAmount(ConsumableType type) {
  switch (type) {
    case ConsumableType::SuperCash:
    case ConsumableType::DoubleIdleCash:
    case ConsumableType::DoubleCash:
    case ConsumableType::SuperManager:
    case ConsumableType::NoAds: return true;
    default: return false;
  }
}

// Gives one line's item as its kind takes it.
void GiveLine(IConsumable& consumable, int amount) {
  const ConsumableType type = consumable.Type();
  if (GivesItsOwnAmount(type)) {
    consumable.Activate(ConsumableContext::IapOffer);
  } else if (type == ConsumableType::Boost) {
    for (int count = 0; count < amount; ++count) consumable.Receive(ConsumableContext::IapOffer);
  } else if (type == ConsumableType::SkillPoint || type == ConsumableType::Chest || type == ConsumableType::Gems) {
    for (int count = 0; count < amount; ++count) consumable.Activate(ConsumableContext::IapOffer);
  } else {
    consumable.StoredAmount().Set(consumable.StoredAmount().Value() + amount);
  }
}

}  // namespace

void OfferPurchases::Grant(const IIapOffer& offer, const std::string& transactionId) {
  std::vector<std::pair<IConsumable*, int>> grants;
  for (const IapPackageLine& line : offer.Packages()) {
    IConsumableItem* item = items_.GetConsumableItem(line.ItemId);
    if (!item) throw InvalidOperationError(Format("Offer {0} holds the unknown item {1}", offer.Id(), line.ItemId));
    if (line.Amount < 1 || line.Amount > MaxRemoteOfferAmount) {
      throw InvalidOperationError(Format("Offer {0} gives {1} of item {2}", offer.Id(), line.Amount, line.ItemId));
    }
    // A description line shows in the offer and gives nothing, so it is neither granted nor reported.
    if (item->Consumable().Type() == ConsumableType::GemDescription) continue;
    grants.emplace_back(&item->Consumable(), line.Amount);
  }
  std::vector<const IConsumable*> received;
  for (const auto& [consumable, amount] : grants) {
    GiveLine(*consumable, amount);
    for (int count = 0; count < amount; ++count) received.push_back(consumable);
  }
  Report(offer, lines_.ConsumablesToTransactionData(received), transactionId);
}

void OfferPurchases::Report(const IIapOffer& offer, const TransactionLines& received,
                            const std::string& transactionId) const {
  reports_.OnTransactionBatch(TransactionSource::BuyIap, {}, received,
                              AnalyticsContextGenerator::Iap(offer.IapId(), offer.StoreId(), transactionId));
}

bool OfferPurchases::IsBought(int offerId) const {
  return ContainsOfferId(record_.BoughtOfferIds, offerId);
}

void OfferPurchases::NoteBought(int offerId) {
  record_.BoughtOfferIds.push_back(offerId);
}

}  // namespace lw
