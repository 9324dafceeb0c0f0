#pragma once

#include <memory>
#include <vector>

#include "engine/container/inject.h"
#include "framework/lifetime/disposer.h"
#include "shop/offers/iap_offer_model.h"

namespace lw {

class IEventSeasonModel;

// The premium pass of the latest season: for sale once the map is open, from the season's start until the next
// season replaces it, once per season. Buying it sets the season's flag; no item is granted, the pass is the flag.
class EventSeasonOfferModel final : public IapOfferModel {
 public:
  LW_INJECT(EventSeasonOfferModel(const OfferListings& listings, OfferPurchases& purchases, ITutorialModel& tutorial,
                                  IDisposer& disposer, IEventSeasonModel& seasons, int offerId));

  ReadOnlyProperty<bool> IsPurchasable() const override { return isPurchasable_; }
  ReadOnlyProperty<bool> IsAlreadyBought() const override { return isAlreadyBought_; }
  std::string LocalizedName() const override;
  // Throws InvalidOperationError without a latest season.
  void Buy(const std::string& transactionId) override;

 private:
  IEventSeasonModel& seasons_;
  ICustomLifecycle& seasonLifecycle_;
  ReactiveProperty<bool> isAlreadyBought_{false};
  ReadOnlyProperty<bool> isPurchasable_;
};

// One season pass model per catalogue id of that kind, in the offer pool; the level owns them.
class EventSeasonOfferModels {
 public:
  LW_INJECT(EventSeasonOfferModels(IIapData& catalogue, IIapOfferModelPoolUpdater& pool, IEventSeasonModel* seasons,
                                   Factory<EventSeasonOfferModel(IEventSeasonModel&, int)> offers));
};

}  // namespace lw
