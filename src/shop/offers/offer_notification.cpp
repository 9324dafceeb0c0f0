/*
 * Keeps one offer's dot in step with the seen offers, through a subscription made at construction.
 */
#include "shop/offers/offer_notification.h"

namespace lw {
namespace {

bool ShouldShowNotification(bool wanted, const ReadOnlyCollection<int>& visualized, int iapId) {
  return wanted && !ContainsOfferId(visualized.Items(), iapId);
}

}  // namespace

OfferNotification::OfferNotification(const IapProduct& product, const OfferData& settings, bool ofTheEvents,
                                     IOfferModelNotificationPersistence& seen, IDisposer& disposer)
    : iapId_(product.IapId()), asksForIt_(settings.ShowNotification), seen_(seen), shown_(false) {
  // Without a subscription shown_ keeps its initial false.
  if (!settings.Enabled) return;
  const bool wanted = asksForIt_ || ofTheEvents;
  const ReadOnlyCollection<int> visualized = seen.VisualizedOffers();
  // The callback captures copies and not this, since the object is handed out by value and the
  // subscription must not depend on where it lives.
  visualized.ObserveCountChanged(true).Subscribe(disposer, [shown = shown_, visualized, wanted, id = iapId_](int) {
    shown.Set(ShouldShowNotification(wanted, visualized, id));
  });
}

void OfferNotification::SetOfferVisualized() {
  shown_.Set(false);
  if (asksForIt_) seen_.AddOffer(iapId_);
}

}  // namespace lw
