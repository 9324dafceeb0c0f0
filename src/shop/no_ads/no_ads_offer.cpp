#include "shop/no_ads/no_ads_offer.h"
#include "player_services/player_test_interfaces.h"

#include <cstdlib>

#include "ads/ads_persistence.h"
#include "ads/video_events.h"
#include "framework/events/event_bus.h"
#include "localization/script_localization.h"
#include "savegame/model/offer_records.h"
#include "ui/panels/panel_queue_service.h"

namespace lw {

NoAdsOfferModel::NoAdsOfferModel(int iapId, IIapService& store, IIapData& catalogue, IConsumableItemModelPool& items,
                                 IapSavegame& record, ITransactionHandlerService& reports,
                                 const IShopReductionAbTest& hiddenOffers, IOfferDataService& offers,
                                 IOfferModelNotificationPersistence& notificationPersistence, IDisposer& disposer)
    : IapOfferModel(store.GetIapProduct(iapId), catalogue.GetAllPackages(iapId),
                    ScriptLocalization::Get("NoAdsOfferSkipAllAds"), true, store, reports, hiddenOffers, offers,
                    notificationPersistence, disposer),
      items_(items),
      record_(record),
      isAlreadyBought_(ContainsOfferId(record.BoughtOfferIds, Id())),
      isPurchasable_(CombineLatest(Enabled(), isAlreadyBought_, [](bool enabled, bool bought) {
                       return enabled && !bought;
                     }).ToReadOnlyProperty(disposer)) {}

void NoAdsOfferModel::Buy(const std::string& transactionId) {
  TransactionLines received;
  for (const IapPackageLine& line : Packages()) {
    IConsumableItem* item = items_.GetConsumableItem(line.ItemId);
    if (!item) throw InvalidOperationError("The no-ads offer names an item that does not exist");
    for (int count = 0; count < line.Amount; ++count) item->Consumable().Receive(ConsumableContext::IapOffer);
    received.push_back({.Amount = static_cast<double>(line.Amount), .Type = item->Consumable().Name()});
  }
  SendEconomyTransaction(received, transactionId);
  if (!ContainsOfferId(record_.BoughtOfferIds, Id())) record_.BoughtOfferIds.push_back(Id());
  isAlreadyBought_.Set(true);
}

NoAdsOfferPrompt::NoAdsOfferPrompt(IIapOffer& offer, INoAdsPersistence& noAds, IIapService& store,
                                   IPanelQueueService& queue, IEventBus& bus, IDisposer& disposer,
                                   Callback<void(int)> open) {
  disposer.Add(Disposable::Of(request_));
  offer.IsPurchasable().First([](bool purchasable) { return purchasable; }).Subscribe(disposer, [&, open] {
    bus.OnEvent<EndPlayingVideoEvent>().Subscribe(disposer, [&noAds] {
      const ReactiveProperty<std::int64_t> watched = noAds.NumberOfAdsWatched();
      watched.Set(watched.Value() + 1);
    });
    noAds.NumberOfAdsWatched().SkipLatestValueOnSubscribe().Subscribe(disposer, [&, open](std::int64_t count) {
      if (!store.Initialized().Value() || !offer.IsPurchasable().Value() || !IsThreshold(count)) return;
      queue.OnPanelOpenOpportunity(PanelQueuePriority::Random, 1).First().Subscribe(request_, [&offer, open] {
        open(std::abs(offer.Id()));
      });
    });
  });
}

}  // namespace lw
