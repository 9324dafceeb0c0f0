/*
 * Instantiates the badge under its parent and fills it in one of two ways: daily delivery and
 * no-ads offers get their own label, other offers their value factor. SetOfferDescription switches
 * the multiplier's nodes off and nothing here switches them on again, so a badge is meant to be
 * filled once.
 */
#include "shop/offer_views/multiplier_badge.h"

#include "engine/ui/label.h"
#include "engine/ui/layout.h"
#include "localization/script_localization.h"
#include "shop/offers/offers_interfaces.h"
#include "shop/shop_interfaces.h"

namespace lw {

void MultiplierBadgeView::SetBigBadge(bool big) {
  auto& layout = Child<LineLayout>("Layout");
  LayoutSettings settings = layout.Settings();
  settings.Spacing.Y = big ? SpacingBigBadge : SpacingSmallBadge;
  // The settings were copied out above, so the new spacing reaches the layout only through this
  // call.
  layout.SetSettings(settings);
}

void MultiplierBadgeView::SetMultiplier(const std::string& text) {
  Child<Label>("MultiplierText").SetText(text);
}

void MultiplierBadgeView::SetOfferDescription(const std::string& text) {
  Child("MultiplierText").SetActive(false);
  Child("ValueText").SetActive(false);
  auto& description = Child<Label>("OfferDescriptionText");
  description.GetNode().SetActive(true);
  description.SetText(text);
}

MultiplierBadgeView& MultiplierBadgeFactory::CreateMultiplierBadge(bool bigBadge, const IIapOffer& offer,
                                                                   Node& parent) {
  auto& badge = Instantiate<MultiplierBadgeView>("offers/multiplier_badge", parent);
  badge.SetBigBadge(bigBadge);
  if (offer.IapType() == IapType::DailyDeliveryPackage || offer.IapType() == IapType::NoAdsOffer) {
    const OfferImages* images = pictures_.Find(offer.Id());
    // Without pictures or without a term the label becomes empty text, and the multiplier's nodes
    // are hidden all the same.
    const std::string term = images ? images->CustomBadgeLocaTerm : std::string();
    badge.SetOfferDescription(term.empty() ? std::string() : ScriptLocalization::Get(term));
  } else {
    badge.SetMultiplier(ScriptLocalization::Get("{0}x", offer.Product().ValueFactor));
  }
  return badge;
}

}  // namespace lw
