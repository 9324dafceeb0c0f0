#include <algorithm>
#include <cstdlib>

#include "shop/shop_interfaces.h"

namespace lw {

bool ContainsOfferId(const std::vector<int>& list, int offerId) {
  return std::ranges::any_of(list, [offerId](int id) { return std::abs(id) == std::abs(offerId); });
}

bool IsOneTimeProduct(IapType type) {
  switch (type) {
    case IapType::DoubleIdleCash:
    case IapType::DoubleCash:
    case IapType::SuperManagerOffer:
    case IapType::SuperManagerPreSaleOffer:
    case IapType::SeasonPass:
    case IapType::NoAdsOffer: return true;
    default: return false;
  }
}

}  // namespace lw
