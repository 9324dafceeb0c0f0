/*
 * Answers what an offer is and whether it may be sold now. The plain questions go straight to the
 * store, the catalogue and the offer settings, while Enabled and Notification build live values
 * tied to the disposer given at construction. No result is kept here, so each call of those two
 * builds a new one.
 */
#include "shop/offers/offer_listings.h"

#include <algorithm>

#include "shop/offer_kinds.h"

namespace lw {

OfferListings::OfferListings(IIapService& store, IIapData& catalogue, IOfferDataService& offers,
                             All<IOfferAvailabilityStrategy> strategies, IOfferModelNotificationPersistence& seen,
                             const OfferKinds& kinds, IDisposer& disposer)
    : store_(store),
      catalogue_(catalogue),
      offers_(offers),
      strategies_(std::move(strategies)),
      seen_(seen),
      kinds_(kinds),
      disposer_(disposer) {}

IapProduct OfferListings::Product(int offerId) const {
  return store_.GetIapProduct(offerId);
}

std::vector<IapPackageLine> OfferListings::Packages(int offerId) const {
  return catalogue_.GetAllPackages(offerId);
}

std::string OfferListings::Name(int offerId) const {
  return offers_.GetLocalizedOfferName(offerId);
}

OfferData OfferListings::Settings(int offerId) const {
  return offers_.GetOfferData(offerId);
}

ReadOnlyProperty<bool> OfferListings::Enabled(const IapProduct& product, bool offerEnabled, bool oneTime) const {
  // The rules are joined by AND below. The store's readiness is in the list from the start, so it
  // is never empty.
  std::vector<Observable<bool>> rules{store_.Initialized()};
  if (oneTime) {
    // The store id is copied because product is only a reference, and this test runs again at
    // later changes of the waiting ids.
    rules.push_back(store_.AwaitingApproval().Select([storeId = product.StoreId](const std::vector<std::string>& ids) {
      return std::ranges::find(ids, storeId) == ids.end();
    }));
  }
  for (const IOfferAvailabilityStrategy* strategy : strategies_) {
    rules.push_back(strategy->OfferAvailable(product.Id, product.StoreId));
  }
  // CombineLatest gives nothing until each rule has answered once, and the property is false until
  // then. Answers of true, false, true also give false.
  return CombineLatest(rules)
      .Select([offerEnabled](const std::vector<bool>& answers) {
        return offerEnabled && std::ranges::all_of(answers, [](bool yes) { return yes; });
      })
      .ToReadOnlyProperty(disposer_, false);
}

OfferNotification OfferListings::Notification(const IapProduct& product, const OfferData& settings) const {
  return OfferNotification(product, settings, kinds_.Of(product.IapType).EventsOffer, seen_, disposer_);
}

}  // namespace lw
