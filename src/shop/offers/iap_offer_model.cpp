#include "shop/offers/iap_offer_model.h"

#include <algorithm>
#include <cstdlib>

#include "analytics/analytics_context.h"
#include "localization/script_localization.h"
#include "player_services/player_test_interfaces.h"
#include "savegame/model/offer_records.h"
#include "shop/deliveries/daily_delivery_offer.h"
#include "shop/no_ads/no_ads_offer.h"
#include "shop/shop_config.h"
#include "utility/text/format.h"

namespace lw {

IapOfferModel::IapOfferModel(lw::IapProduct product, std::vector<IapPackageLine> packages, std::string name,
                             bool offerEnabled, const IapOfferDependencies& with)
    : IapOfferModel(std::move(product), std::move(packages), std::move(name), offerEnabled, with.Store, with.Reports,
                    with.HiddenOffers, with.Offers, with.NotificationPersistence, with.Disposer) {}

IapOfferModel::IapOfferModel(lw::IapProduct product, std::vector<IapPackageLine> packages, std::string name,
                             bool offerEnabled, IIapService& store, ITransactionHandlerService& reports,
                             const IShopReductionAbTest& hiddenOffers, IOfferDataService& offers,
                             IOfferModelNotificationPersistence& notificationPersistence, IDisposer& disposer)
    : disposer_(disposer),
      product_(std::move(product)),
      packages_(std::move(packages)),
      name_(std::move(name)),
      reports_(reports),
      notification_(product_, offers.GetOfferData(product_.Id), notificationPersistence, disposer) {
  const ReadOnlyCollection<std::string> hidden = hiddenOffers.DisabledOffers();
  const Observable<bool> shown = hidden.ObserveCountChanged(true).Select(
      [hidden, storeId = product_.StoreId](int) { return !hidden.Contains(storeId); });
  enabled_ = CombineLatest(store.Initialized(), shown, [offerEnabled](bool ready, bool notHidden) {
               return ready && notHidden && offerEnabled;
             }).ToReadOnlyProperty(disposer_);
}

void IapOfferModel::SendEconomyTransaction(const TransactionLines& received, const std::string& transactionId) const {
  reports_.OnTransactionBatch(TransactionSource::BuyIap, {}, received,
                              AnalyticsContextGenerator::Iap(product_.IapId(), product_.StoreId, transactionId));
}

SuperCashIapItemModel::SuperCashIapItemModel(const Dependencies& with, int iapId, std::string name)
    : IapOfferModel(with.Store.GetIapProduct(iapId), with.Catalogue.GetAllPackages(iapId), std::move(name), true, with),
      items_(with.Items),
      itemTable_(with.ItemTable),
      lines_(with.Lines),
      record_(with.Record) {
  if (Packages().empty()) throw ContentError("IapToItems", 0, Format("super cash package {0} has no item", iapId));
}

double SuperCashIapItemModel::SuperCash() const {
  return itemTable_.SuperCashAmount(Packages().front().ItemId);
}

// The items are looked up when the purchase is granted: the item pool fills in the same build step as the offers.
// Every line is checked before the first one grants, so that a grant that throws has given nothing.
void SuperCashIapItemModel::Buy(const std::string& transactionId) {
  std::vector<IConsumable*> grants;
  double superCash = 0;
  for (const IapPackageLine& line : Packages()) {
    IConsumableItem* item = items_.GetConsumableItem(line.ItemId);
    auto* content = item ? dynamic_cast<ISuperCashConsumable*>(&item->Consumable()) : nullptr;
    if (!content || content->SuperCashAmount() <= 0) {
      throw InvalidOperationError(Format("Offer {0} grants no super cash with item {1}", Id(), line.ItemId));
    }
    grants.push_back(&item->Consumable());
    superCash += content->SuperCashAmount();
  }
  for (IConsumable* grant : grants) grant->Activate(ConsumableContext::IapOffer);
  SendEconomyTransaction({lines_.CreateSupercashTransactionData(superCash)}, transactionId);
  record_.BoughtPackagesIds.push_back(IapId());
}

DoublerOfferModel::DoublerOfferModel(const IapOfferDependencies& with, IIapSavegamePersistence& doublers, int iapId,
                                     std::string name)
    : IapOfferModel(with.Store.GetIapProduct(iapId), with.Catalogue.GetAllPackages(iapId), std::move(name), true, with),
      doublers_(doublers),
      isAlreadyBought_(IapType() == IapType::DoubleCash ? doublers.IsDoubleCashOfferBought()
                                                        : doublers.IsDoubleIdleOfferBought()),
      isPurchasable_(CombineLatest(Enabled(), isAlreadyBought_, [](bool enabled, bool bought) {
                       return enabled && !bought;
                     }).ToReadOnlyProperty(disposer_)) {}

void DoublerOfferModel::Buy(const std::string& transactionId) {
  // The doubler records its own purchase among the bought offers.
  if (IapType() == IapType::DoubleCash) {
    doublers_.SetDoubleCashOfferBought(true);
  } else {
    doublers_.SetDoubleIdleOfferBought(true);
  }
  SendEconomyTransaction({}, transactionId);
}

IapOfferModelPool::IapOfferModelPool(IIapService& store, IIapData& catalogue, const ShopConfig& config,
                                     IConsumableItemModelPool& items, IItemShopData& itemTable,
                                     ITransactionDataGenerator& lines, ITransactionHandlerService& reports,
                                     IapSavegame& record, IIapSavegamePersistence& doublers,
                                     const IShopReductionAbTest& hiddenOffers, IOfferDataService& offers,
                                     IOfferModelNotificationPersistence& notificationPersistence,
                                     Factory<DailyDeliveryOfferModel(int)> deliveries,
                                     Factory<NoAdsOfferModel(int)> noAds, IDisposer& disposer) {
  const IapOfferDependencies with{store,   catalogue, items,        itemTable, lines,
                                  reports, record,    hiddenOffers, offers,    notificationPersistence,
                                  disposer};
  for (const int id : catalogue.GetIapsOfType(IapType::SuperCashPackage)) {
    const ShopConfig::SuperCashPackageSettings& settings = config.Package(id);
    owned_.push_back(
        std::make_unique<SuperCashIapItemModel>(with, id, ScriptLocalization::Get(settings.LocalizationKey)));
  }
  for (const int id : catalogue.GetIapsOfType(IapType::DoubleCash)) {
    owned_.push_back(
        std::make_unique<DoublerOfferModel>(with, doublers, id, ScriptLocalization::Get("IncomeMultiplierOffer", 2)));
  }
  for (const int id : catalogue.GetIapsOfType(IapType::DoubleIdleCash)) {
    owned_.push_back(
        std::make_unique<DoublerOfferModel>(with, doublers, id, ScriptLocalization::Get("IdleCashMultiplierOffer", 2)));
  }
  for (const auto& offer : owned_) offers_.push_back(offer.get());
  // These two belong to the level, which made them.
  for (const int id : catalogue.GetIapsOfType(IapType::DailyDeliveryPackage)) offers_.push_back(&deliveries.Create(id));
  for (const int id : catalogue.GetIapsOfType(IapType::NoAdsOffer)) offers_.push_back(&noAds.Create(id));
}

void IapOfferModelPool::Add(IIapOffer& offer) {
  if (GetIapOffer(offer.Id())) return;
  offers_.push_back(&offer);
  changed_.OnNext(&offer);
}

IIapOffer* IapOfferModelPool::GetIapOffer(int id) const {
  const auto found =
      std::ranges::find_if(offers_, [id](const IIapOffer* offer) { return std::abs(offer->Id()) == std::abs(id); });
  return found == offers_.end() ? nullptr : *found;
}

}  // namespace lw
