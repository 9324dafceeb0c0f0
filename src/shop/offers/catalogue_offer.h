#pragma once

#include <string>
#include <vector>

#include "engine/container/inject.h"
#include "shop/offers/offer_notification.h"
#include "shop/offers/offers_interfaces.h"
#include "shop/shop_interfaces.h"

namespace lw {

class IConsumableItemModelPool;
class IDispatcher;
class IEventBus;
class IInterstitialOfferInteractionModel;
class IRemoteCustomAttributeModel;
class IPanelQueueService;
class ITransactionHandlerService;
class ITutorialModel;
class ItemTransactionLines;
struct IapOfferConfig;
struct IapSavegame;

// What every offer kind of the game level is made with.
struct OfferModelServices {
  LW_INJECT(OfferModelServices(IIapService& store, IIapData& catalogue, IOfferDataService& offers,
                               const IapOfferConfig& config, IConsumableItemModelPool& items,
                               ItemTransactionLines& lines, ITransactionHandlerService& reports, IapSavegame& record,
                               IOfferModelNotificationPersistence& notificationPersistence,
                               All<IOfferAvailabilityStrategy> strategies, ITutorialModel& tutorial,
                               IPanelQueueService& queue, IDispatcher& dispatcher, IEventBus& bus, IDisposer& disposer,
                               IInterstitialOfferInteractionModel* interactions,
                               IRemoteCustomAttributeModel* customAttributes))
      : Store(store),
        Catalogue(catalogue),
        Offers(offers),
        Config(config),
        Items(items),
        Lines(lines),
        Reports(reports),
        Record(record),
        NotificationPersistence(notificationPersistence),
        Strategies(std::move(strategies)),
        Tutorial(tutorial),
        Queue(queue),
        Dispatcher(dispatcher),
        Bus(bus),
        Disposer(disposer),
        Interactions(interactions),
        CustomAttributes(customAttributes) {}

  IIapService& Store;
  IIapData& Catalogue;
  IOfferDataService& Offers;
  const IapOfferConfig& Config;
  IConsumableItemModelPool& Items;
  ItemTransactionLines& Lines;
  ITransactionHandlerService& Reports;
  IapSavegame& Record;
  IOfferModelNotificationPersistence& NotificationPersistence;
  All<IOfferAvailabilityStrategy> Strategies;
  ITutorialModel& Tutorial;
  IPanelQueueService& Queue;
  IDispatcher& Dispatcher;
  IEventBus& Bus;
  IDisposer& Disposer;
  // Absent in tests that build the offers alone.
  IInterstitialOfferInteractionModel* Interactions;
  IRemoteCustomAttributeModel* CustomAttributes;
};

// The base of the offers of the catalogue and of messages: product, item lines, name and settings, the new-offer dot,
// Enabled (every availability rule says yes and the store is ready), and the grant of the items. A kind decides when it
// is purchasable and what it notes of a purchase, and calls Grant from its Buy.
class CatalogueOfferModel : public IIapOffer {
 public:
  int Id() const override { return product_.Id; }
  const lw::IapProduct& Product() const override { return product_; }
  ReadOnlyProperty<bool> Enabled() const override { return enabled_; }
  std::string LocalizedName() const override { return name_; }
  const std::vector<IapPackageLine>& Packages() const override { return packages_; }
  const OfferData& Settings() const { return settings_; }
  ReadOnlyProperty<bool> ShowNotification() const override { return notification_.ShowNotification(); }
  void SetOfferVisualized() override { notification_.SetOfferVisualized(); }

 protected:
  // The product, lines, name and settings of the catalogue's offer of that id.
  CatalogueOfferModel(const OfferModelServices& with, int offerId);
  CatalogueOfferModel(const OfferModelServices& with, lw::IapProduct product, std::vector<IapPackageLine> packages);

  // Gives each line's item: once for the kinds that define their own amount, Amount times (1 to 1000) for the others,
  // and reports one transaction. Lines outside those limits, or of an unknown item, throw before anything is given.
  void Grant(const std::string& transactionId);
  // For kinds whose content changes while they live; Enabled keeps the rules' answers for the first product.
  void UpdateOfferContent(lw::IapProduct product, std::vector<IapPackageLine> packages);
  void RefreshName();
  // The offer has been noted as bought (by either sign of its id).
  bool IsInBoughtOffers() const;
  void AddToBoughtOffers();

  const OfferModelServices& with_;

 private:
  lw::IapProduct product_;
  std::vector<IapPackageLine> packages_;
  std::string name_;
  OfferData settings_;
  ReadOnlyProperty<bool> enabled_;
  OfferNotification notification_;
};

// The item lines of a message's items, with their kinds from the item table.
std::vector<IapPackageLine> PackagesOf(const IConsumableItemModelPool& items, const OrderedMap<int, int>& amounts);

}  // namespace lw
