/*
 * Looks an offer id up by magnitude, so -7 in the list matches 7.
 */
#include <algorithm>
#include <cstdlib>

#include "shop/shop_interfaces.h"

namespace lw {

bool ContainsOfferId(const std::vector<int>& list, int offerId) {
  return std::ranges::any_of(list, [offerId](int id) { return std::abs(id) == std::abs(offerId); });
}

}  // namespace lw
