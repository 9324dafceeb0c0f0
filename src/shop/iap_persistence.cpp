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
  if (ContainsOfferId(bought, offerId) == value) return;
  if (value) {
    bought.push_back(offerId);
  } else {
    bought.erase(std::ranges::find_if(bought, [offerId](int id) { return std::abs(id) == offerId; }));
  }
  Refresh();
}

}  // namespace lw
