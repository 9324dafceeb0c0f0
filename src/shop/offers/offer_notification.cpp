#include "shop/offers/offer_notification.h"

namespace lw {

OfferNotification::OfferNotification(const IapProduct& product, const OfferData& settings,
                                     IOfferModelNotificationPersistence& seen, IDisposer& disposer)
    : iapId_(product.IapId()), asksForIt_(settings.ShowNotification), seen_(seen), shown_(false) {
  if (!settings.Enabled) return;
  const bool wanted = asksForIt_ || product.IapType == IapType::EventOffer;
  const ReadOnlyCollection<int> visualized = seen.VisualizedOffers();
  visualized.ObserveCountChanged(true).Subscribe(disposer, [shown = shown_, visualized, wanted, id = iapId_](int) {
    shown.Set(wanted && !ContainsOfferId(visualized.Items(), id));
  });
}

void OfferNotification::SetOfferVisualized() {
  shown_.Set(false);
  if (asksForIt_) seen_.AddOffer(iapId_);
}

}  // namespace lw
