/*
 * Takes an empty localized price as the sign that a product is not sold; other text passes
 * unchanged.
 */
#include "shop/shown_price.h"

#include "domain/offer_types.h"
#include "localization/script_localization.h"

namespace lw {

std::string ShownPrice(const IapMetaData& metaData) {
  return IsSold(metaData) ? metaData.LocalizedPriceString : ScriptLocalization::NotForSale();
}

bool IsSold(const IapMetaData& metaData) {
  return !metaData.LocalizedPriceString.empty();
}

}  // namespace lw
