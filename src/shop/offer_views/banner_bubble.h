#pragma once

#include <vector>

#include "engine/container/inject.h"
#include "shop/offer_views/offer_images.h"
#include "shop/offer_views/offer_views_interfaces.h"

namespace lw {

class IIapOfferModelPoolUpdater;
class IIapOfferModelProvider;
class OfferKinds;

// Holds the offer that the HUD's banner bubble advertises.
class BannerBubbleOfferModel final : public Implements<IBannerBubbleOfferProvider> {
 public:
  LW_INJECT(BannerBubbleOfferModel()) = default;

  ReadOnlyProperty<IIapOffer*> CurrentOffer() const override { return currentOffer_; }
  void SetCurrentOffer(IIapOffer* offer) { currentOffer_.Set(offer); }

 private:
  ReactiveProperty<IIapOffer*> currentOffer_{nullptr};
};

// Chooses the banner bubble's offer whenever the offers change: among the daily deals, the super manager offers and
// the special offers, in that order and each offer once, those that can be bought now and ask for a bubble; the offers
// whose kind leads the bubble (the super manager's) first, then by priority, highest first.
class BannerBubbleOfferChooser final : public Implements<IInitializable> {
 public:
  LW_INJECT(BannerBubbleOfferChooser(BannerBubbleOfferModel& model, IIapOfferModelProvider& offers,
                                     IIapOfferModelPoolUpdater& pool, const OfferViewsConfig& config,
                                     IOfferDataService* offerData, IOfferImagesService* images, const OfferKinds& kinds,
                                     IDisposer& disposer));

  void Initialize() override;
  // The offer to advertise among `offers`, or null.
  IIapOffer* Choose(const std::vector<IIapOffer*>& offers) const;

 private:
  ShopCategoryType CategoryOf(const IIapOffer& offer) const;

  BannerBubbleOfferModel& model_;
  IIapOfferModelProvider& offers_;
  IIapOfferModelPoolUpdater& pool_;
  OfferPictureLookup pictures_;
  IOfferDataService* offerData_;
  const OfferKinds& kinds_;
  IDisposer& disposer_;
};

}  // namespace lw
