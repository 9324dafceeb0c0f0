#pragma once

#include <memory>
#include <string>
#include <vector>

#include "analytics/transactions.h"
#include "engine/container/inject.h"
#include "engine/reactive/subject.h"
#include "shop/offers/offer_notification.h"
#include "shop/offers/offers_interfaces.h"
#include "shop/shop_interfaces.h"

namespace lw {

class DailyDeliveryOfferModel;
class IShopReductionAbTest;
class ITransactionHandlerService;
class NoAdsOfferModel;
struct IapSavegame;
struct ShopConfig;

// What the offers need, one set for all of them.
struct IapOfferDependencies {
  IIapService& Store;
  IIapData& Catalogue;
  IConsumableItemModelPool& Items;
  IItemShopData& ItemTable;
  ITransactionDataGenerator& Lines;
  ITransactionHandlerService& Reports;
  IapSavegame& Record;
  const IShopReductionAbTest& HiddenOffers;
  IOfferDataService& Offers;
  IOfferModelNotificationPersistence& NotificationPersistence;
  IDisposer& Disposer;
};

// What every offer shares: its product, content and name, its new-offer dot, and Enabled, which holds while the offer's
// settings allow it, the store is ready and the player test does not hide it. A kind grants its content in Buy and
// reports it with SendEconomyTransaction.
class IapOfferModel : public IIapOffer {
 public:
  int Id() const override { return product_.Id; }
  const lw::IapProduct& Product() const override { return product_; }
  ReadOnlyProperty<bool> Enabled() const override { return enabled_; }
  std::string LocalizedName() const override { return name_; }
  const std::vector<IapPackageLine>& Packages() const override { return packages_; }
  ReadOnlyProperty<bool> ShowNotification() const override { return notification_.ShowNotification(); }
  void SetOfferVisualized() override { notification_.SetOfferVisualized(); }

 protected:
  IapOfferModel(lw::IapProduct product, std::vector<IapPackageLine> packages, std::string name, bool offerEnabled,
                const IapOfferDependencies& with);
  IapOfferModel(lw::IapProduct product, std::vector<IapPackageLine> packages, std::string name, bool offerEnabled,
                IIapService& store, ITransactionHandlerService& reports, const IShopReductionAbTest& hiddenOffers,
                IOfferDataService& offers, IOfferModelNotificationPersistence& notificationPersistence,
                IDisposer& disposer);

  // One report of the purchase, source BuyIap, with what it gave.
  void SendEconomyTransaction(const TransactionLines& received, const std::string& transactionId) const;

  IDisposer& disposer_;

 private:
  lw::IapProduct product_;
  std::vector<IapPackageLine> packages_;
  std::string name_;
  ITransactionHandlerService& reports_;
  ReadOnlyProperty<bool> enabled_;
  OfferNotification notification_;
};

// A package of super cash: sold again and again, and noted among the bought packages. It grants through its super
// cash item (of the item table), once per purchase whatever the line's amount.
class SuperCashIapItemModel final : public IapOfferModel {
 public:
  using Dependencies = IapOfferDependencies;
  SuperCashIapItemModel(const Dependencies& with, int iapId, std::string name);

  ReadOnlyProperty<bool> IsPurchasable() const override { return Enabled(); }
  ReadOnlyProperty<bool> IsAlreadyBought() const override { return ReadOnlyProperty<bool>::Constant(false); }
  void Buy(const std::string& transactionId) override;
  // What its first item adds to the balance.
  double SuperCash() const;

 private:
  IConsumableItemModelPool& items_;
  IItemShopData& itemTable_;
  ITransactionDataGenerator& lines_;
  IapSavegame& record_;
};

// A permanent doubler of cash or of idle cash, bought once, through its full-screen panel. A purchase that the store
// delivers when it is owned already is still granted.
class DoublerOfferModel final : public IapOfferModel {
 public:
  DoublerOfferModel(const IapOfferDependencies& with, IIapSavegamePersistence& doublers, int iapId, std::string name);

  ReadOnlyProperty<bool> IsPurchasable() const override { return isPurchasable_; }
  ReadOnlyProperty<bool> IsAlreadyBought() const override { return isAlreadyBought_; }
  void Buy(const std::string& transactionId) override;

 private:
  IIapSavegamePersistence& doublers_;
  ReadOnlyProperty<bool> isAlreadyBought_;
  ReadOnlyProperty<bool> isPurchasable_;
};

// The offers of the game level: the super cash packages, then the cash doubler and the idle cash doubler, the daily
// deliveries and the removal of ads; the other
// kinds are added by those who make them (OfferModels, and the offers of messages). It owns only its own.
class IapOfferModelPool final : public Implements<IIapOfferModelProvider, IIapOfferModelPoolUpdater> {
 public:
  LW_INJECT(IapOfferModelPool(
      IIapService& store, IIapData& catalogue, const ShopConfig& config, IConsumableItemModelPool& items,
      IItemShopData& itemTable, ITransactionDataGenerator& lines, ITransactionHandlerService& reports,
      IapSavegame& record, IIapSavegamePersistence& doublers, const IShopReductionAbTest& hiddenOffers,
      IOfferDataService& offers, IOfferModelNotificationPersistence& notificationPersistence,
      Factory<DailyDeliveryOfferModel(int)> deliveries, Factory<NoAdsOfferModel(int)> noAds, IDisposer& disposer));

  const std::vector<IIapOffer*>& IapOffers() const override { return offers_; }
  IIapOffer* GetIapOffer(int id) const override;

  // An offer of an id that the pool holds already is not added.
  void Add(IIapOffer& offer) override;
  void Update(IIapOffer& offer) override { changed_.OnNext(&offer); }
  Observable<IIapOffer*> OnPoolChanged() const override { return changed_; }

 private:
  std::vector<std::unique_ptr<IIapOffer>> owned_;
  std::vector<IIapOffer*> offers_;
  Subject<IIapOffer*> changed_;
};

}  // namespace lw
