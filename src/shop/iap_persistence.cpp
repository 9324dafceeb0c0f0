/*
 * Keeps observable properties and a collection in step with the savegame's plain lists of bought
 * and seen offers. The record is the source: changes are written to it first, then the observable
 * side is refreshed or edited to match.
 */
#include "shop/iap_persistence.h"

#include <algorithm>
#include <cstdlib>

#include "savegame/model/offer_records.h"

namespace lw {

IapSavegamePersistence::IapSavegamePersistence(IapSavegame& record) : record_(record) {
  Refresh();
}

void IapSavegamePersistence::Refresh() {
  doubleIdle_.Set(ContainsOfferId(record_.BoughtOfferIds, DoubleIdleOfferId));
  doubleCash_.Set(ContainsOfferId(record_.BoughtOfferIds, DoubleCashOfferId));
  hasBoughtAnything_.Set(!record_.BoughtOfferIds.empty() || !record_.BoughtPackagesIds.empty());
}

void IapSavegamePersistence::SetBought(int offerId, bool value) {
  std::vector<int>& bought = record_.BoughtOfferIds;
  // Setting the value that already holds adds no second entry and skips the refresh.
  if (ContainsOfferId(bought, offerId) == value) return;
  if (value) {
    bought.push_back(offerId);
  } else {
    bought.erase(std::ranges::find_if(bought, [offerId](int id) { return std::abs(id) == offerId; }));
  }
  Refresh();
}

OfferModelNotificationPersistence::OfferModelNotificationPersistence(IapSavegame& record)
    : record_(record), visualized_(record.VisualizedOffers) {}

void OfferModelNotificationPersistence::AddOffer(int iapId) {
  if (ContainsOfferId(visualized_.Items(), iapId)) return;
  // The absolute value is stored, so adding -5 and then 5 leaves a single 5.
  record_.VisualizedOffers.push_back(std::abs(iapId));
  visualized_.Add(std::abs(iapId));
}

void OfferModelNotificationPersistence::Remove(int iapId) {
  std::erase_if(record_.VisualizedOffers, [iapId](int id) { return std::abs(id) == std::abs(iapId); });
  // Runs from the end, so that removing an entry does not shift those still to be checked.
  for (int index = visualized_.Count() - 1; index >= 0; --index) {
    if (std::abs(visualized_[index]) == std::abs(iapId)) visualized_.RemoveAt(index);
  }
}

void OfferModelNotificationPersistence::RemoveAll(const std::vector<int>& offerIds) {
  for (const int id : offerIds) Remove(id);
}

}  // namespace lw
