#include "shop/offers/iap_offer_model.h"

#include <algorithm>
#include <cstdlib>

#include "analytics/analytics_context.h"
#include "items/super_cash.h"
#include "localization/script_localization.h"
#include "savegame/model/offer_records.h"
#include "shop/deliveries/daily_delivery_offer.h"
#include "shop/no_ads/no_ads_offer.h"
#include "shop/shop_config.h"
#include "utility/text/format.h"

namespace lw {

IapOfferModel::IapOfferModel(lw::IapProduct product, std::vector<IapPackageLine> packages, std::string name,
                             bool offerEnabled, IIapService& store, ITransactionHandlerService& reports,
                             IDisposer& disposer)
    : disposer_(disposer),
      product_(std::move(product)),
      packages_(std::move(packages)),
      name_(std::move(name)),
      reports_(reports),
      enabled_(store.Initialized()
                   .Select([offerEnabled](bool ready) { return ready && offerEnabled; })
                   .ToReadOnlyProperty(disposer)) {}

void IapOfferModel::SendEconomyTransaction(const TransactionLines& received, const std::string& transactionId) const {
  reports_.OnTransactionBatch(TransactionSource::BuyIap, {}, received,
                              AnalyticsContextGenerator::Iap(product_.IapId(), product_.StoreId, transactionId));
}

SuperCashIapItemModel::SuperCashIapItemModel(const Dependencies& with, int iapId, std::string name, double superCash)
    : IapOfferModel(with.Store.GetIapProduct(iapId), with.Catalogue.GetAllPackages(iapId), std::move(name), true,
                    with.Store, with.Reports, with.Disposer),
      currency_(with.SuperCash),
      lines_(with.Lines),
      record_(with.Record),
      superCash_(superCash) {}

void SuperCashIapItemModel::Buy(const std::string& transactionId) {
  if (!currency_.AddSuperCash(superCash_)) throw InvalidOperationError(Format("Offer {0} grants no super cash", Id()));
  SendEconomyTransaction({lines_.CreateSupercashTransactionData(superCash_)}, transactionId);
  record_.BoughtPackagesIds.push_back(IapId());
}

DoublerOfferModel::DoublerOfferModel(const SuperCashIapItemModel::Dependencies& with, IIapSavegamePersistence& doublers,
                                     int iapId, std::string name)
    : IapOfferModel(with.Store.GetIapProduct(iapId), with.Catalogue.GetAllPackages(iapId), std::move(name), false,
                    with.Store, with.Reports, with.Disposer),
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
                                     IPremiumCurrencyUpdater& superCash, ITransactionDataGenerator& lines,
                                     ITransactionHandlerService& reports, IapSavegame& record,
                                     IIapSavegamePersistence& doublers,
                                     Factory<DailyDeliveryOfferModel(int)> deliveries,
                                     Factory<NoAdsOfferModel(int)> noAds, IDisposer& disposer) {
  const SuperCashIapItemModel::Dependencies with{store, catalogue, superCash, lines, reports, record, disposer};
  for (const int id : catalogue.GetIapsOfType(IapType::SuperCashPackage)) {
    const ShopConfig::SuperCashPackageSettings& settings = config.Package(id);
    owned_.push_back(std::make_unique<SuperCashIapItemModel>(
        with, id, ScriptLocalization::Get(settings.LocalizationKey), settings.SuperCash));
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

IIapOffer* IapOfferModelPool::GetIapOffer(int id) const {
  const auto found =
      std::ranges::find_if(offers_, [id](const IIapOffer* offer) { return std::abs(offer->Id()) == std::abs(id); });
  return found == offers_.end() ? nullptr : *found;
}

}  // namespace lw
