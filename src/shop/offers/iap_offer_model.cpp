/*
 * Builds the offer objects of the shop: a shared base that gathers product, item lines, name and
 * settings at construction, the super cash and doubler kinds on top of it, and the pool that lists
 * offers. The listings supply the data and the purchases object carries out grants, reports and
 * the bought list, so a model mostly forwards to these two. A purchase enters through a kind's
 * Buy, which ends in Grant or in SendEconomyTransaction. The pool stores plain pointers, so an
 * offer must stay alive for as long as the pool is used.
 */
#include "shop/offers/iap_offer_model.h"

#include <algorithm>
#include <cstdlib>

#include "engine/core/errors.h"
#include "items/items_interfaces.h"
#include "localization/script_localization.h"
#include "savegame/model/offer_records.h"
#include "shop/deliveries/daily_delivery_offer.h"
#include "shop/no_ads/no_ads_offer.h"
#include "shop/offers/offer_listings.h"
#include "shop/offers/offer_purchases.h"
#include "shop/offers/remote_offer_data.h"
#include "shop/shop_config.h"
#include "utility/text/format.h"

namespace lw {
namespace {}  // namespace

// The lines follow the order of the map. One unknown id throws and drops the lines gathered so
// far, so the caller gets a complete list or none; an empty map gives an empty list.
std::vector<IapPackageLine> PackagesOf(const IConsumableItemModelPool& items, const OrderedMap<int, int>& amounts) {
  std::vector<IapPackageLine> lines;
  for (const auto& [itemId, amount] : amounts) {
    const IConsumableItem* item = items.GetConsumableItem(itemId);
    if (!item) throw ContentError("config/offers.json", 0, Format("The item {0} does not exist", itemId));
    lines.push_back({itemId, amount, static_cast<int>(item->Consumable().Type())});
  }
  return lines;
}

IapOfferModel::IapOfferModel(const OfferListings& listings, OfferPurchases& purchases, int offerId)
    : IapOfferModel(listings, purchases, listings.Product(offerId), listings.Packages(offerId)) {}

IapOfferModel::IapOfferModel(const OfferListings& listings, OfferPurchases& purchases, int offerId, std::string name)
    : IapOfferModel(listings, purchases, listings.Product(offerId), listings.Packages(offerId), std::move(name)) {}

// The product is copied here while the lines are moved, because the same call also reads
// product.Id for the name and the order in which arguments are evaluated is not fixed.
IapOfferModel::IapOfferModel(const OfferListings& listings, OfferPurchases& purchases, IapProduct product,
                             std::vector<IapPackageLine> packages)
    : IapOfferModel(listings, purchases, product, std::move(packages), listings.Name(product.Id)) {}

// The other constructors all end here. Members are initialised in the order the class declares
// them, and the later ones read the earlier: oneTime_ needs product_ and packages_, settings_
// needs product_, and enabled_ needs product_, settings_ and oneTime_. Reordering the declarations
// would make these calls read members that are not yet built.
IapOfferModel::IapOfferModel(const OfferListings& listings, OfferPurchases& purchases, IapProduct product,
                             std::vector<IapPackageLine> packages, std::string name)
    : listings_(listings),
      purchases_(purchases),
      product_(std::move(product)),
      packages_(std::move(packages)),
      name_(std::move(name)),
      oneTime_(purchases.IsOneTime(product_, packages_)),
      settings_(listings.Settings(product_.Id)),
      enabled_(listings.Enabled(product_, settings_.Enabled, oneTime_)),
      notification_(listings.Notification(product_, settings_)) {}

void IapOfferModel::Grant(const std::string& transactionId) {
  purchases_.Grant(*this, transactionId);
}

void IapOfferModel::SendEconomyTransaction(const TransactionLines& received, const std::string& transactionId) const {
  purchases_.Report(*this, received, transactionId);
}

// Replaces the product and lines only. The name, settings, one-time flag and notification stay
// those of the first product, so a kind that also wants the new name calls RefreshName afterwards.
void IapOfferModel::UpdateOfferContent(IapProduct product, std::vector<IapPackageLine> packages) {
  product_ = std::move(product);
  packages_ = std::move(packages);
}

// Reads the id from product_, so after a change of content it must run second, or it fetches the
// name of the old product.
void IapOfferModel::RefreshName() {
  name_ = listings_.Name(product_.Id);
}

bool IapOfferModel::IsInBoughtOffers() const {
  return purchases_.IsBought(Id());
}

void IapOfferModel::AddToBoughtOffers() {
  purchases_.NoteBought(Id());
}

SuperCashIapItemModel::SuperCashIapItemModel(const OfferListings& listings, OfferPurchases& purchases,
                                             IItemShopData& itemTable, IConsumableItemModelPool& items,
                                             IapSavegame& record, int iapId, std::string name)
    : IapOfferModel(listings, purchases, iapId, std::move(name)),
      itemTable_(itemTable),
      items_(items),
      record_(record) {
  // The base is already built at this point, so Packages() is filled. The check is what lets
  // SuperCash() read the front line without testing for an empty list.
  if (Packages().empty()) throw ContentError("IapToItems", 0, Format("super cash package {0} has no item", iapId));
}

// Only the item id of the first line counts, not its amount: a line with item 7 and amount 3 gives
// the table's amount for item 7 once.
double SuperCashIapItemModel::SuperCash() const {
  return itemTable_.SuperCashAmount(Packages().front().ItemId);
}

// The items are looked up when the purchase is granted: the item pool fills in the same build step as the offers.
// A package that would give anything but super cash gives nothing.
void SuperCashIapItemModel::Buy(const std::string& transactionId) {
  // All lines are checked before Grant runs, so a bad second line stops the purchase while the
  // first has not yet been given.
  for (const IapPackageLine& line : Packages()) {
    IConsumableItem* item = items_.GetConsumableItem(line.ItemId);
    const bool paysSuperCash = item && item->Consumable().Counter() == HudResourceType::SuperCash;
    // The null test is part of paysSuperCash, so for an unknown item the condition ends before
    // item is dereferenced. An amount of zero or less is refused as well.
    if (!paysSuperCash || item->Consumable().Amount() <= 0) {
      throw InvalidOperationError(Format("Offer {0} grants no super cash with item {1}", Id(), line.ItemId));
    }
  }
  // The grant comes before the record, so a grant that throws leaves no bought package behind. The
  // id is appended without a search, so buying the same package twice lists it twice.
  Grant(transactionId);
  record_.BoughtPackagesIds.push_back(IapId());
}

// The kind picks which stored flag this offer follows, and a type other than DoubleCash counts as
// the idle doubler. isAlreadyBought_ has to be declared before isPurchasable_, which is combined
// from it.
DoublerOfferModel::DoublerOfferModel(const OfferListings& listings, OfferPurchases& purchases,
                                     IIapSavegamePersistence& doublers, IDisposer& disposer, int iapId,
                                     std::string name)
    : IapOfferModel(listings, purchases, iapId, std::move(name)),
      doublers_(doublers),
      isAlreadyBought_(IapType() == IapType::DoubleCash ? doublers.IsDoubleCashOfferBought()
                                                        : doublers.IsDoubleIdleOfferBought()),
      isPurchasable_(CombineLatest(Enabled(), isAlreadyBought_, [](bool enabled, bool bought) {
                       return enabled && !bought;
                     }).ToReadOnlyProperty(disposer)) {}

// The doubler is no item: its purchase is its stored flag, and the report lists nothing received.
void DoublerOfferModel::Buy(const std::string& transactionId) {
  // This must split the types as the constructor does, otherwise the flag written here would not
  // be the one that isAlreadyBought_ reads. The flag is set before the report, so it stands even
  // if reporting fails.
  if (IapType() == IapType::DoubleCash) {
    doublers_.SetDoubleCashOfferBought(true);
  } else {
    doublers_.SetDoubleIdleOfferBought(true);
  }
  SendEconomyTransaction({}, transactionId);
}

// The order of the loops is the order of IapOffers(). Offers go straight into the list, without
// the duplicate check and the change signal of Add.
IapOfferModelPool::IapOfferModelPool(IIapData& catalogue, const ShopConfig& config,
                                     Factory<SuperCashIapItemModel(int, std::string)> packages,
                                     Factory<DoublerOfferModel(int, std::string)> doublers,
                                     Factory<DailyDeliveryOfferModel(int)> deliveries,
                                     Factory<NoAdsOfferModel(int)> noAds) {
  for (const int id : catalogue.GetIapsOfType(IapType::SuperCashPackage)) {
    offers_.push_back(&packages.Create(id, ScriptLocalization::Get(config.Package(id).LocalizationKey)));
  }
  for (const int id : catalogue.GetIapsOfType(IapType::DoubleCash)) {
    offers_.push_back(&doublers.Create(id, ScriptLocalization::Get("IncomeMultiplierOffer", 2)));
  }
  for (const int id : catalogue.GetIapsOfType(IapType::DoubleIdleCash)) {
    offers_.push_back(&doublers.Create(id, ScriptLocalization::Get("IdleCashMultiplierOffer", 2)));
  }
  for (const int id : catalogue.GetIapsOfType(IapType::DailyDeliveryPackage)) offers_.push_back(&deliveries.Create(id));
  for (const int id : catalogue.GetIapsOfType(IapType::NoAdsOffer)) offers_.push_back(&noAds.Create(id));
}

// A duplicate is dropped silently: no error and no signal. Signs are ignored in the comparison, so
// with offer 12 in the pool an offer with id -12 is a duplicate too.
void IapOfferModelPool::Add(IIapOffer& offer) {
  if (GetIapOffer(offer.Id())) return;
  offers_.push_back(&offer);
  // Sent after the offer is in the list, so an observer that looks it up at once finds it.
  changed_.OnNext(&offer);
}

// Compares absolute values on both sides, so 12 and -12 find the same offer. The search is linear
// and gives null when nothing matches.
IIapOffer* IapOfferModelPool::GetIapOffer(int id) const {
  const auto found =
      std::ranges::find_if(offers_, [id](const IIapOffer* offer) { return std::abs(offer->Id()) == std::abs(id); });
  return found == offers_.end() ? nullptr : *found;
}

}  // namespace lw
