/*
 * Builds an offer from its product and item lines, works out whether it is enabled, and hands out
 * its items on purchase. The constructor reads name and settings by product id and joins the
 * store's readiness with the answers of the availability strategies into one live value. Grant
 * checks the lines, gives the items and then reports the transaction; a derived kind calls it from
 * Buy and can note the purchase with AddToBoughtOffers. The bought ids live in the savegame
 * record, reached through the shared services.
 */
#include "shop/offers/catalogue_offer.h"

#include <algorithm>
#include "analytics/analytics_context.h"
#include "analytics/transactions.h"
#include "engine/core/errors.h"
#include "items/consumables/item_transactions.h"
#include "items/items_interfaces.h"
#include "savegame/model/offer_records.h"
#include "shop/offers/offer_config.h"
#include "shop/offers/remote_offer_data.h"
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

// The store's readiness heads the list, so there is one rule to combine even without strategies.
// The lambda copies offerEnabled, so a later change of the settings does not reach the result,
// which reads false until a first combined answer arrives.
ReadOnlyProperty<bool> EnabledOf(const OfferModelServices& with, const IapProduct& product, bool offerEnabled) {
  std::vector<Observable<bool>> rules{with.Store.Initialized()};
  for (const IOfferAvailabilityStrategy* strategy : with.Strategies) {
    rules.push_back(strategy->OfferAvailable(product.Id, product.StoreId));
  }
  return CombineLatest(rules)
      .Select([offerEnabled](const std::vector<bool>& answers) {
        return offerEnabled && std::ranges::all_of(answers, [](bool yes) { return yes; });
      })
      .ToReadOnlyProperty(with.Disposer, false);
}

}  // namespace

std::vector<IapPackageLine> PackagesOf(const IConsumableItemModelPool& items, const OrderedMap<int, int>& amounts) {
  std::vector<IapPackageLine> lines;
  for (const auto& [itemId, amount] : amounts) {
    const IConsumableItem* item = items.GetConsumableItem(itemId);
    // One unknown id gives up the whole list, not just its own line.
    if (!item) throw ContentError("config/offers.json", 0, Format("The item {0} does not exist", itemId));
    lines.push_back({itemId, amount, static_cast<int>(item->Consumable().Type())});
  }
  return lines;
}

CatalogueOfferModel::CatalogueOfferModel(const OfferModelServices& with, int offerId)
    : CatalogueOfferModel(with, with.Store.GetIapProduct(offerId), with.Catalogue.GetAllPackages(offerId)) {}

// The parameters are already moved from when name and settings are read, so these go through
// product_, which has to stay declared before them. The services are kept by reference and must
// outlive the offer.
CatalogueOfferModel::CatalogueOfferModel(const OfferModelServices& with, IapProduct product,
                                         std::vector<IapPackageLine> packages)
    : with_(with),
      product_(std::move(product)),
      packages_(std::move(packages)),
      name_(with.Offers.GetLocalizedOfferName(product_.Id)),
      settings_(with.Offers.GetOfferData(product_.Id)),
      enabled_(EnabledOf(with, product_, settings_.Enabled)),
      notification_(product_, settings_, with.NotificationPersistence, with.Disposer) {}

void CatalogueOfferModel::Grant(const std::string& transactionId) {
  std::vector<std::pair<IConsumable*, int>> grants;
  for (const IapPackageLine& line : packages_) {
    IConsumableItem* item = with_.Items.GetConsumableItem(line.ItemId);
    if (!item) throw InvalidOperationError(Format("Offer {0} holds the unknown item {1}", Id(), line.ItemId));
    if (line.Amount < 1 || line.Amount > MaxRemoteOfferAmount) {
      throw InvalidOperationError(Format("Offer {0} gives {1} of item {2}", Id(), line.Amount, line.ItemId));
    }
    grants.emplace_back(&item->Consumable(), line.Amount);
  }
  std::vector<const IConsumable*> received;
  for (const auto& [consumable, amount] : grants) {
    const ConsumableType type = consumable->Type();
    if (GivesItsOwnAmount(type)) {
      consumable->Activate(ConsumableContext::IapOffer);
    } else if (type == ConsumableType::Boost) {
      for (int count = 0; count < amount; ++count) consumable->Receive(ConsumableContext::IapOffer);
    } else if (type == ConsumableType::SkillPoint || type == ConsumableType::Chest || type == ConsumableType::Gems) {
      for (int count = 0; count < amount; ++count) consumable->Activate(ConsumableContext::IapOffer);
    } else {
      // The remaining kinds go into stock without being activated: 3 stored and an amount of 5
      // become 8 in a single Set.
      consumable->StoredAmount().Set(consumable->StoredAmount().Value() + amount);
    }
    // The report counts by amount for every kind: a line of 500 that was activated once above
    // still adds 500 entries.
    for (int count = 0; count < amount; ++count) received.push_back(consumable);
  }
  with_.Reports.OnTransactionBatch(TransactionSource::BuyIap, {}, with_.Lines.ConsumablesToTransactionData(received),
                                   AnalyticsContextGenerator::Iap(IapId(), StoreId(), transactionId));
}

// Name and settings stay those of the former product; the name follows only after RefreshName.
void CatalogueOfferModel::UpdateOfferContent(IapProduct product, std::vector<IapPackageLine> packages) {
  product_ = std::move(product);
  packages_ = std::move(packages);
}

void CatalogueOfferModel::RefreshName() {
  name_ = with_.Offers.GetLocalizedOfferName(product_.Id);
}

bool CatalogueOfferModel::IsInBoughtOffers() const {
  return ContainsOfferId(with_.Record.BoughtOfferIds, Id());
}

void CatalogueOfferModel::AddToBoughtOffers() {
  with_.Record.BoughtOfferIds.push_back(Id());
}

}  // namespace lw
