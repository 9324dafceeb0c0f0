#pragma once

#include "shop/offers/offers_interfaces.h"
#include "shop/shop_interfaces.h"

namespace lw {

// The new-offer dot of one offer, for the bases of the offer kinds. While the offer's settings enable it, the dot is
// on exactly when the settings ask for it (an offer of the events always does) and the seen offers lack the offer's id;
// it is worked out again whenever the number of seen offers changes. An offer that its settings disable never shows it.
class OfferNotification {
 public:
  OfferNotification(const IapProduct& product, const OfferData& settings, bool ofTheEvents,
                    IOfferModelNotificationPersistence& seen, IDisposer& disposer);

  ReadOnlyProperty<bool> ShowNotification() const { return shown_; }
  // Turns the dot off; notes the offer as seen only where its settings ask for the dot, so that an event offer's dot
  // comes back with the next change of the seen offers.
  void SetOfferVisualized();

 private:
  int iapId_;
  bool asksForIt_;
  IOfferModelNotificationPersistence& seen_;
  ReactiveProperty<bool> shown_;
};

}  // namespace lw
