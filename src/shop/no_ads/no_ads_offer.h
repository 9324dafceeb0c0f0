#pragma once

#include <string>

#include "engine/container/inject.h"
#include "shop/offers/iap_offer_model.h"

namespace lw {

class IEventBus;
class INoAdsPersistence;
class IPanelQueueService;

// The removal of video ads, bought once: from then on every video pays at once. Bought is what the bought offers
// say, so it holds across restarts.
class NoAdsOfferModel final : public IapOfferModel {
 public:
  LW_INJECT(NoAdsOfferModel(int iapId, const OfferListings& listings, OfferPurchases& purchases, IDisposer& disposer));

  ReadOnlyProperty<bool> IsPurchasable() const override { return isPurchasable_; }
  ReadOnlyProperty<bool> IsAlreadyBought() const override { return isAlreadyBought_; }
  // Grants its items (the removal sets the stored no-ads flag) and notes the offer among the bought ones.
  void Buy(const std::string& transactionId) override;

 private:
  ReactiveProperty<bool> isAlreadyBought_;
  ReadOnlyProperty<bool> isPurchasable_;
};

// Counts the videos that end, whatever their result, once the no-ads offer has been for sale in this game level, and
// offers the removal by itself after the 5th and then after every 20 more: through the panel queue, one request at a
// time, while the store is ready and the offer for sale. A count that a savegame brings opens nothing.
class NoAdsOfferPrompt {
 public:
  static constexpr int EntryThreshold = 5;
  static constexpr int RecurringThreshold = 20;

  // `open` is given the offer's id, positive.
  NoAdsOfferPrompt(IIapOffer& offer, INoAdsPersistence& noAds, IIapService& store, IPanelQueueService& queue,
                   IEventBus& bus, IDisposer& disposer, Callback<void(int)> open);

  static bool IsThreshold(std::int64_t count) {
    return count >= EntryThreshold && (count - EntryThreshold) % RecurringThreshold == 0;
  }

 private:
  SerialDisposable request_;
};

}  // namespace lw
