#pragma once

#include <string>

#include "engine/container/inject.h"
#include "engine/ui/view.h"
#include "shop/offer_views/offer_images.h"
#include "shop/offer_views/offer_views_interfaces.h"

namespace lw {

class IOfferImagesService;

// The badge on an offer's card: how many times its price the offer is worth ("3x" over "Value"), or the offer's own
// label alone.
class MultiplierBadgeView final : public View {
 public:
  // A big badge's lines sit closer together than a small one's.
  static constexpr float SpacingBigBadge = -6;
  static constexpr float SpacingSmallBadge = -2;

  void SetBigBadge(bool big);
  void SetMultiplier(const std::string& text);
  // The offer's own label, alone on the badge.
  void SetOfferDescription(const std::string& text);
};

// Takes an offer's label from its pictures, as its card does.
class MultiplierBadgeFactory final : public Implements<IMultiplierBadgeFactory> {
 public:
  LW_INJECT(MultiplierBadgeFactory(const OfferViewsConfig& config, IOfferImagesService* images))
      : pictures_(config, images) {}

  MultiplierBadgeView& CreateMultiplierBadge(bool bigBadge, const IIapOffer& offer, Node& parent) override;

 private:
  OfferPictureLookup pictures_;
};

}  // namespace lw
