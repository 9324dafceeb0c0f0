/*
 * Turns requests to show an offer into bus events; OfferPanelController answers the open command.
 */
#include "shop/offer_views/offer_door.h"

#include "backend/backend_events.h"
#include "framework/events/event_bus.h"
#include "shop/shop_interfaces.h"

namespace lw {

ReadOnlyProperty<bool> FullscreenOfferDoor::StoreReady() const {
  return store_.Initialized();
}

// Before the store is initialized, the player gets the connectivity banner and the caller gets
// false; no panel command is sent.
bool FullscreenOfferDoor::Open(int offerId) {
  if (!store_.Initialized().Value()) {
    bus_.Publish(ConnectivityIssuesBannerEvent{});
    return false;
  }
  bus_.Publish(OpenFullscreenOfferPanelCommand{.Id = offerId, .OpenReason = OfferPanelOpeningReason::Manually});
  return true;
}

void FullscreenOfferDoor::OpenByItself(int offerId, OfferPanelOpeningReason reason) {
  bus_.Publish(OpenFullscreenOfferPanelCommand{.Id = offerId, .OpenReason = reason});
}

}  // namespace lw
