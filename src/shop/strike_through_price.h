#pragma once

#include <string>

#include "domain/offer_types.h"

namespace lw {

// The price that an offer's content would cost without its discount, to be shown crossed out: the price times the
// factor, rounded to a whole number less one cent, written as the store writes its prices. The store's currency
// symbol stays before or after the number, as it was; the number is replaced as a whole, separators and all. A price
// text without a number gives the number alone.
std::string GetStrikeThroughPrice(const IapMetaData& price, double valueFactor);

}  // namespace lw
