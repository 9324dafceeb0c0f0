#pragma once

#include <memory>
#include <string>
#include <vector>

#include "analytics/transactions.h"
#include "engine/container/inject.h"
#include "shop/shop_interfaces.h"

namespace lw {

class DailyDeliveryOfferModel;
class IPremiumCurrencyUpdater;
class ITransactionHandlerService;
class NoAdsOfferModel;
struct IapSavegame;
struct ShopConfig;

// What every offer shares: its product, content and name, and Enabled, which holds while the offer's settings allow it
// and the store is ready. A kind grants its content in Buy and reports it with SendEconomyTransaction.
class IapOfferModel : public IIapOffer {
 public:
  int Id() const override { return product_.Id; }
  const lw::IapProduct& Product() const override { return product_; }
  ReadOnlyProperty<bool> Enabled() const override { return enabled_; }
  std::string LocalizedName() const override { return name_; }
  const std::vector<IapPackageLine>& Packages() const override { return packages_; }

 protected:
  IapOfferModel(lw::IapProduct product, std::vector<IapPackageLine> packages, std::string name, bool offerEnabled,
                IIapService& store, ITransactionHandlerService& reports, IDisposer& disposer);

  // One report of the purchase, source BuyIap, with what it gave.
  void SendEconomyTransaction(const TransactionLines& received, const std::string& transactionId) const;

  IDisposer& disposer_;

 private:
  lw::IapProduct product_;
  std::vector<IapPackageLine> packages_;
  std::string name_;
  ITransactionHandlerService& reports_;
  ReadOnlyProperty<bool> enabled_;
};

// A package of super cash: sold again and again, and noted among the bought packages.
class SuperCashIapItemModel final : public IapOfferModel {
 public:
  struct Dependencies {
    IIapService& Store;
    IIapData& Catalogue;
    IPremiumCurrencyUpdater& SuperCash;
    ITransactionDataGenerator& Lines;
    ITransactionHandlerService& Reports;
    IapSavegame& Record;
    IDisposer& Disposer;
  };
  SuperCashIapItemModel(const Dependencies& with, int iapId, std::string name, double superCash);

  ReadOnlyProperty<bool> IsPurchasable() const override { return Enabled(); }
  ReadOnlyProperty<bool> IsAlreadyBought() const override { return ReadOnlyProperty<bool>::Constant(false); }
  void Buy(const std::string& transactionId) override;
  double SuperCash() const { return superCash_; }

 private:
  IPremiumCurrencyUpdater& currency_;
  ITransactionDataGenerator& lines_;
  IapSavegame& record_;
  double superCash_;
};

// A permanent doubler of cash or of idle cash, bought once. Until its full-screen offer exists it is not sold in the
// shop (disabled), but a purchase that the store delivers is still granted.
class DoublerOfferModel final : public IapOfferModel {
 public:
  DoublerOfferModel(const SuperCashIapItemModel::Dependencies& with, IIapSavegamePersistence& doublers, int iapId,
                    std::string name);

  ReadOnlyProperty<bool> IsPurchasable() const override { return isPurchasable_; }
  ReadOnlyProperty<bool> IsAlreadyBought() const override { return isAlreadyBought_; }
  void Buy(const std::string& transactionId) override;

 private:
  IIapSavegamePersistence& doublers_;
  ReadOnlyProperty<bool> isAlreadyBought_;
  ReadOnlyProperty<bool> isPurchasable_;
};

// The offers of the game level: the super cash packages, the cash doubler and the idle cash doubler, the daily
// deliveries and the removal of ads. The other kinds of the catalogue come with their offers.
class IapOfferModelPool final : public Implements<IIapOfferModelProvider> {
 public:
  LW_INJECT(IapOfferModelPool(IIapService& store, IIapData& catalogue, const ShopConfig& config,
                              IPremiumCurrencyUpdater& superCash, ITransactionDataGenerator& lines,
                              ITransactionHandlerService& reports, IapSavegame& record,
                              IIapSavegamePersistence& doublers, Factory<DailyDeliveryOfferModel(int)> deliveries,
                              Factory<NoAdsOfferModel(int)> noAds, IDisposer& disposer));

  const std::vector<IIapOffer*>& IapOffers() const override { return offers_; }
  IIapOffer* GetIapOffer(int id) const override;

 private:
  std::vector<std::unique_ptr<IIapOffer>> owned_;
  std::vector<IIapOffer*> offers_;
};

}  // namespace lw
