/*
 * Gathers the pool's offers that belong to the OfferSet category and republishes the list when the
 * pool changes. Display order is computed on request from the current purchasable states and
 * priorities, leaving the stored list alone. The panel model passes openings and closings on to
 * the interaction recorder.
 */
#include "shop/offer_sets/offer_set_models.h"

#include <algorithm>

#include "framework/lifetime/disposer.h"

namespace lw {

OfferSetCategory::OfferSetCategory(IIapOfferModelProvider& offers, IIapOfferModelPoolUpdater& pool,
                                   IOfferDataService& offerData, IDisposer& disposer)
    : pool_(offers), offerData_(offerData), offers_(Collect()) {
  // The same offers again are no change: the panel is rebuilt only for another list.
  pool.OnPoolChanged().Subscribe(disposer, [this] { offers_.Set(Collect()); });
}

std::vector<IIapOffer*> OfferSetCategory::Collect() const {
  std::vector<IIapOffer*> offers;
  for (IIapOffer* offer : pool_.IapOffers()) {
    if (offerData_.IsOfferInCategory(offer->Id(), ShopCategoryType::OfferSet)) offers.push_back(offer);
  }
  return offers;
}

std::vector<IIapOffer*> OfferSetCategory::OrderedOfferModels() const {
  std::vector<IIapOffer*> ordered = offers_.Value();
  // Priorities 1 and 9 with only the first purchasable still give 1 before 9; full ties keep the
  // pool's order.
  std::ranges::stable_sort(ordered, [this](const IIapOffer* a, const IIapOffer* b) {
    const bool aFirst = a->IsPurchasable().Value();
    if (aFirst != b->IsPurchasable().Value()) return aFirst;
    return offerData_.GetOfferData(a->Id()).Priority > offerData_.GetOfferData(b->Id()).Priority;
  });
  return ordered;
}

void IapOfferSetPanelModel::OnPanelOpen(int offerId, InterstitialOpeningReason reason) {
  // An opening by the player's tap starts no recording, though every close calls EndRecording.
  if (reason == InterstitialOpeningReason::Automatically) interactions_.StartRecording(offerId);
}

void IapOfferSetPanelModel::OnPanelClose() {
  interactions_.EndRecording(ShopCategoryType::OfferSet);
}

}  // namespace lw
