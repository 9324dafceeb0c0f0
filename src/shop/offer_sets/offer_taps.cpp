/*
 * Picks one destination for a tapped offer and opens it, through the full-screen door or by a
 * command on the event bus. Membership of a set is tested before the kind, so a set member goes to
 * the set panel even if its kind has its own.
 */
#include "shop/offer_sets/offer_taps.h"

#include "framework/events/event_bus.h"
#include "shop/offer_kinds.h"
#include "shop/offer_views/offer_views_events.h"
#include "shop/offer_views/offer_views_interfaces.h"
#include "shop/offers/offer_config.h"
#include "shop/shop_interfaces.h"
#include "shop/specials/specials_events.h"

namespace lw {

void OfferTaps::Open(const IIapOffer& offer, const OpenShopCommand& section) const {
  constexpr auto tapped = InterstitialOpeningReason::Manually;
  if (config_.IsOfferSet(offer.Id())) return bus_.Publish(OpenOfferSetPanelCommand{offer.Id(), tapped});
  // An unregistered kind yields the default OfferKind, whose panel is Shop, and so publishes
  // `section`.
  switch (kinds_.Of(offer.IapType()).Panel) {
    case OfferPanel::Fullscreen: fullscreen_.Open(offer.Id()); return;
    case OfferPanel::StarterPackage: return bus_.Publish(OpenStarterPackageOfferPanelCommand{offer.Id(), tapped});
    case OfferPanel::MysteryCalendar: return bus_.Publish(OpenMysteryCalendarPanelCommand{offer.Id(), tapped});
    case OfferPanel::TriggerOffer:
      return bus_.Publish(OpenTriggerOfferPanelCommand{offer.Id(), TriggerOfferType::None, tapped});
    case OfferPanel::Shop: return bus_.Publish(section);
  }
}

}  // namespace lw
