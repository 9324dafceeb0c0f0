#pragma once

#include <string>

#include "engine/container/inject.h"
#include "engine/ui/view.h"
#include "shop/offer_views/offer_views_interfaces.h"

namespace lw {

struct Color;
class IOfferImagesService;
class Label;

// The badge on an offer's card: how many times its price the offer is worth ("3x" over "Value"), a description in place
// of both, or the offer's own label alone.
class MultiplierBadgeView final : public View {
 public:
  // The lines of a big badge sit closer together, as its multiplier is set larger.
  static constexpr float SpacingBigBadge = -6;
  static constexpr float SpacingSmallBadge = -2;

  void SetBigBadge(bool big);
  void SetMultiplier(const std::string& text);
  // Replaces the multiplier and its caption.
  void SetDescription(const std::string& text);
  // The offer's own label, alone on the badge.
  void SetOfferDescription(const std::string& text);
  void SetBadgeColor(Color color);

  bool IsBig() const { return big_; }

 private:
  void ShowOnly(Label& text);

  bool big_ = true;
};

class MultiplierBadgeFactory final : public Implements<IMultiplierBadgeFactory> {
 public:
  LW_INJECT(MultiplierBadgeFactory(IOfferImagesService* images)) : images_(images) {}

  MultiplierBadgeView& CreateMultiplierBadge(bool bigBadge, const IIapOffer& offer, Node& parent) override;

 private:
  const IOfferImagesService* images_;
};

}  // namespace lw
