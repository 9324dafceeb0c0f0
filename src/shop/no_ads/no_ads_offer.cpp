/*
 * Ties the sale state of the ad removal to its bought record and turns ended videos into a prompt
 * for it. Buying sets isAlreadyBought_, which makes isPurchasable_ false through the combination.
 * The prompt counts through the persistence: one subscription raises the stored number, and
 * another reacts to the change.
 */
#include "shop/no_ads/no_ads_offer.h"

#include <cstdlib>

#include "ads/ads_persistence.h"
#include "ads/video_events.h"
#include "framework/events/event_bus.h"
#include "savegame/model/offer_records.h"
#include "ui/panels/panel_queue_service.h"

namespace lw {

// isAlreadyBought_ must be declared before isPurchasable_, because members initialise in
// declaration order and the combination reads it.
NoAdsOfferModel::NoAdsOfferModel(int iapId, const OfferListings& listings, OfferPurchases& purchases,
                                 IDisposer& disposer)
    : IapOfferModel(listings, purchases, iapId),
      isAlreadyBought_(IsInBoughtOffers()),
      isPurchasable_(CombineLatest(Enabled(), isAlreadyBought_, [](bool enabled, bool bought) {
                       return enabled && !bought;
                     }).ToReadOnlyProperty(disposer)) {}

void NoAdsOfferModel::Buy(const std::string& transactionId) {
  Grant(transactionId);
  // A repeated purchase grants again but adds no second record.
  if (!IsInBoughtOffers()) AddToBoughtOffers();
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
      // Counts 5, 25 and 45 pass, as (25 - 5) % 20 is 0; 24 does not.
      if (!store.Initialized().Value() || !offer.IsPurchasable().Value() || !IsThreshold(count)) return;
      queue.OnPanelOpenOpportunity(PanelQueuePriority::Random, 1).First().Subscribe(request_, [&offer, open] {
        open(std::abs(offer.Id()));
      });
    });
  });
}

}  // namespace lw
