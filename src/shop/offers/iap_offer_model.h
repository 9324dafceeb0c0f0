#pragma once

#include <memory>
#include <string>
#include <vector>

#include "analytics/transactions.h"
#include "engine/container/inject.h"
#include "engine/reactive/subject.h"
#include "shop/offers/offer_listings.h"
#include "shop/offers/offer_notification.h"
#include "shop/offers/offer_purchases.h"
#include "shop/offers/offers_interfaces.h"
#include "shop/shop_interfaces.h"

namespace lw {

// What the offer kinds take besides their base's listings and purchases.
class DailyDeliveryOfferModel;
class IConsumableItemModelPool;
class IDispatcher;
class IDisposer;
class IEventBus;
class ITutorialModel;
class NoAdsOfferModel;
struct IapOfferConfig;
struct IapSavegame;
struct ShopConfig;

// What every offer shares: its product, item lines, name and settings, the new-offer dot, Enabled (every
// availability rule says yes and the store is ready), and the grant of its items. A kind decides when it is
// purchasable and what it notes of a purchase, and calls Grant from its Buy, or gives its content its own way and
// reports it with SendEconomyTransaction. Each kind takes the listings and purchases for its base, and besides them
// only what it uses itself; the game level makes it through a Factory.
class IapOfferModel : public IIapOffer {
 public:
  int Id() const override { return product_.Id; }
  const lw::IapProduct& Product() const override { return product_; }
  ReadOnlyProperty<bool> Enabled() const override { return enabled_; }
  std::string LocalizedName() const override { return name_; }
  const std::vector<IapPackageLine>& Packages() const override { return packages_; }
  const OfferData& Settings() const { return settings_; }
  ReadOnlyProperty<bool> ShowNotification() const override { return notification_.ShowNotification(); }
  void SetOfferVisualized() override { notification_.SetOfferVisualized(); }
  // By its kind, or as a daily delivery that brings a super manager. Enabled is false while a purchase of a one-time
  // product waits for approval.
  bool IsOneTime() const override { return oneTime_; }

 protected:
  // The product, lines, name and settings of the catalogue's offer of that id.
  IapOfferModel(const OfferListings& listings, OfferPurchases& purchases, int offerId);
  // The same, under a name of the kind's own.
  IapOfferModel(const OfferListings& listings, OfferPurchases& purchases, int offerId, std::string name);
  IapOfferModel(const OfferListings& listings, OfferPurchases& purchases, lw::IapProduct product,
                std::vector<IapPackageLine> packages);

  // Gives each line's item: once for the kinds that define their own amount, Amount times (1 to 1000) for the others,
  // and reports one transaction. Lines outside those limits, or of an unknown item, throw before anything is given.
  void Grant(const std::string& transactionId);
  // One report of the purchase, source BuyIap, with what it gave.
  void SendEconomyTransaction(const TransactionLines& received, const std::string& transactionId) const;
  // For kinds whose content changes while they live; Enabled keeps the rules' answers for the first product.
  void UpdateOfferContent(lw::IapProduct product, std::vector<IapPackageLine> packages);
  void RefreshName();
  // The offer has been noted as bought (by either sign of its id).
  bool IsInBoughtOffers() const;
  void AddToBoughtOffers();

 private:
  IapOfferModel(const OfferListings& listings, OfferPurchases& purchases, lw::IapProduct product,
                std::vector<IapPackageLine> packages, std::string name);

  const OfferListings& listings_;
  OfferPurchases& purchases_;
  lw::IapProduct product_;
  std::vector<IapPackageLine> packages_;
  std::string name_;
  bool oneTime_;
  OfferData settings_;
  ReadOnlyProperty<bool> enabled_;
  OfferNotification notification_;
};

// The item lines of a message's items, with their kinds from the item table.
std::vector<IapPackageLine> PackagesOf(const IConsumableItemModelPool& items, const OrderedMap<int, int>& amounts);

// A package of super cash: sold again and again, and noted among the bought packages. It grants through its super
// cash item (of the item table), once per purchase whatever the line's amount.
class SuperCashIapItemModel final : public IapOfferModel {
 public:
  LW_INJECT(SuperCashIapItemModel(const OfferListings& listings, OfferPurchases& purchases, IItemShopData& itemTable,
                                  IConsumableItemModelPool& items, IapSavegame& record, int iapId, std::string name));

  ReadOnlyProperty<bool> IsPurchasable() const override { return Enabled(); }
  ReadOnlyProperty<bool> IsAlreadyBought() const override { return ReadOnlyProperty<bool>::Constant(false); }
  void Buy(const std::string& transactionId) override;
  // What its first item adds to the balance.
  double SuperCash() const;

 private:
  IItemShopData& itemTable_;
  IConsumableItemModelPool& items_;
  IapSavegame& record_;
};

// A permanent doubler of cash or of idle cash, bought once, through its full-screen panel.
class DoublerOfferModel final : public IapOfferModel {
 public:
  LW_INJECT(DoublerOfferModel(const OfferListings& listings, OfferPurchases& purchases,
                              IIapSavegamePersistence& doublers, IDisposer& disposer, int iapId, std::string name));

  ReadOnlyProperty<bool> IsPurchasable() const override { return isPurchasable_; }
  ReadOnlyProperty<bool> IsAlreadyBought() const override { return isAlreadyBought_; }
  void Buy(const std::string& transactionId) override;

 private:
  IIapSavegamePersistence& doublers_;
  ReadOnlyProperty<bool> isAlreadyBought_;
  ReadOnlyProperty<bool> isPurchasable_;
};

// The offers of the game level: the super cash packages, then the cash doubler and the idle cash doubler, the daily
// deliveries and the removal of ads; the other kinds are added by those who make them (OfferModels, and the offers of
// messages). The level owns them all.
class IapOfferModelPool final : public Implements<IIapOfferModelProvider, IIapOfferModelPoolUpdater> {
 public:
  LW_INJECT(IapOfferModelPool(IIapData& catalogue, const ShopConfig& config,
                              Factory<SuperCashIapItemModel(int, std::string)> packages,
                              Factory<DoublerOfferModel(int, std::string)> doublers,
                              Factory<DailyDeliveryOfferModel(int)> deliveries, Factory<NoAdsOfferModel(int)> noAds));

  const std::vector<IIapOffer*>& IapOffers() const override { return offers_; }
  IIapOffer* GetIapOffer(int id) const override;

  // An offer of an id that the pool holds already is not added.
  void Add(IIapOffer& offer) override;
  void Update(IIapOffer& offer) override { changed_.OnNext(&offer); }
  Observable<IIapOffer*> OnPoolChanged() const override { return changed_; }

 private:
  std::vector<IIapOffer*> offers_;
  Subject<IIapOffer*> changed_;
};

}  // namespace lw
