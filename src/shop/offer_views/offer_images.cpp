/*
 * Looks up an offer's pictures in the images service first and in the configuration second.
 */
#include "shop/offer_views/offer_images.h"

#include <algorithm>

namespace lw {

const OfferImages* OfferPictureLookup::Find(int offerId) const {
  if (images_) {
    // Service pictures without a header sprite count as none, so the configuration's entry is used
    // instead.
    if (const OfferImages* own = images_->GetOfferImages(offerId); own && !own->HeaderSprite.empty()) return own;
  }
  const OfferViewsConfig::OfferPictures* entry = Entry(offerId);
  return entry ? &entry->Images : nullptr;
}

const OfferViewsConfig::OfferPictures* OfferPictureLookup::Entry(int offerId) const {
  const int id = IapProduct{offerId}.IapId();
  const auto found = std::ranges::find(config_.Pictures, id, &OfferViewsConfig::OfferPictures::OfferId);
  return found == config_.Pictures.end() ? nullptr : &*found;
}

}  // namespace lw
