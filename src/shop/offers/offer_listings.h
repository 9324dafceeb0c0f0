#pragma once

#include <string>
#include <vector>

#include "engine/container/inject.h"
#include "shop/offers/offer_notification.h"
#include "shop/offers/offers_interfaces.h"
#include "shop/shop_interfaces.h"

namespace lw {

class IDisposer;
class OfferKinds;

// What the catalogue says of an offer, and whether it may be sold now (game level): what every offer kind's base asks
// when it is made.
class OfferListings {
 public:
  LW_INJECT(OfferListings(IIapService& store, IIapData& catalogue, IOfferDataService& offers,
                          All<IOfferAvailabilityStrategy> strategies, IOfferModelNotificationPersistence& seen,
                          const OfferKinds& kinds, IDisposer& disposer));

  // The catalogue's product, item lines, name and settings of an offer.
  lw::IapProduct Product(int offerId) const;
  std::vector<IapPackageLine> Packages(int offerId) const;
  std::string Name(int offerId) const;
  OfferData Settings(int offerId) const;

  // True while the settings enable the offer, the store is ready, every availability rule says yes, and no purchase of
  // a one-time product waits for approval.
  ReadOnlyProperty<bool> Enabled(const lw::IapProduct& product, bool offerEnabled, bool oneTime) const;
  // The offer's new-offer dot, for as long as the game level lives.
  OfferNotification Notification(const lw::IapProduct& product, const OfferData& settings) const;

 private:
  IIapService& store_;
  IIapData& catalogue_;
  IOfferDataService& offers_;
  All<IOfferAvailabilityStrategy> strategies_;
  IOfferModelNotificationPersistence& seen_;
  const OfferKinds& kinds_;
  IDisposer& disposer_;
};

}  // namespace lw
