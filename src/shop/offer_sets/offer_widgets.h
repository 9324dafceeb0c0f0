#pragma once

#include <map>

#include "engine/container/inject.h"
#include "shop/offers/offer_config.h"
#include "shop/shop_interfaces.h"
#include "ui/hud/carousel_model.h"

namespace lw {

class IEventBus;

// Puts into the HUD's carousel the offers whose settings place them there (HudPresenceType Widget), each while it can
// be bought. Of an offer set only the first member that can be bought shows; a tap opens the set's panel, any other
// offer's full-screen panel.
class OfferWidgetPool {
 public:
  LW_INJECT(OfferWidgetPool(WidgetPool& pool, IIapOfferModelProvider& offers, IOfferDataService& offerData,
                            IOfferImagesService& images, const IapOfferConfig& config, IEventBus& bus,
                            IDisposer& disposer));

 private:
  void UpdatePayloadCollection(bool isPurchasable, IIapOffer& offer);
  bool IsPurchasableOffer(const IIapOffer& offer) const;
  void CheckIfNeedsToAddOtherOffer(int offerId);
  Widget CreateWidget(IIapOffer& offer) const;
  void OnWidgetClicked(const IIapOffer& offer) const;

  WidgetPool& pool_;
  IOfferDataService& offerData_;
  IOfferImagesService& images_;
  const IapOfferConfig& config_;
  IEventBus& bus_;
  std::vector<IIapOffer*> offers_;
  std::map<int, Widget> widgets_;  // by offer id
};

}  // namespace lw
