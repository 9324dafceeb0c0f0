#pragma once

#include <string>

namespace lw {

struct IapMetaData;

// The store's price as a buy button shows it: "Not for sale" where the store does not sell the product now, so that
// no button stands without a price.
std::string ShownPrice(const IapMetaData& metaData);
bool IsSold(const IapMetaData& metaData);

}  // namespace lw
