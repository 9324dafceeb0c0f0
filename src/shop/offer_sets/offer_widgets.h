#pragma once

#include <map>

#include "engine/container/inject.h"
#include "shop/offers/offer_config.h"
#include "shop/shop_interfaces.h"
#include "ui/hud/carousel_model.h"

namespace lw {

class ICustomLifecycle;
class OfferTaps;

// Puts into the HUD's carousel the offers whose settings place them there (HudPresenceType Widget), each while it can
// be bought, with its new-offer dot. Of an offer set only the first member that can be bought shows; a tap opens the
// offer's panel (OfferTaps), or the shop for an offer that has none, and clears the dot of an offer that ends.
class OfferWidgetPool {
 public:
  LW_INJECT(OfferWidgetPool(WidgetPool& pool, IIapOfferModelProvider& offers, IIapOfferModelPoolUpdater& updater,
                            IOfferDataService& offerData, IOfferImagesService& images, const IapOfferConfig& config,
                            const OfferTaps& taps, IDisposer& disposer));

 private:
  // The entries anew, from the offers that the pool holds now: at the start and whenever an offer joins or changes.
  void UpdateOfferSubscriptions();
  void UpdatePayloadCollection(bool isPurchasable, IIapOffer& offer);
  bool IsPurchasableOffer(const IIapOffer& offer) const;
  void CheckIfNeedsToAddOtherOffer(int offerId);
  Widget CreateWidget(IIapOffer& offer) const;
  void OnWidgetClicked(IIapOffer& offer) const;
  static void DismissNotification(IIapOffer& offer);

  WidgetPool& pool_;
  IIapOfferModelProvider& allOffers_;
  IOfferDataService& offerData_;
  IOfferImagesService& images_;
  const IapOfferConfig& config_;
  const OfferTaps& taps_;
  ICustomLifecycle& offerLifecycle_;
  std::vector<IIapOffer*> offers_;
  std::map<int, Widget> widgets_;  // by offer id
};

}  // namespace lw
