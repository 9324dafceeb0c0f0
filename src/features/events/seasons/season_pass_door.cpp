/*
 * Open goes on only when Reachable holds and the catalogue has a season pass, and it returns the
 * id it opened.
 */
#include "features/events/seasons/season_pass_door.h"

#include <vector>

#include "backend/backend_events.h"
#include "backend/connections/connectivity.h"
#include "framework/events/event_bus.h"
#include "shop/offer_views/offer_views_interfaces.h"
#include "shop/shop_interfaces.h"

namespace lw {

// Not a plain query: each failed check publishes the banner event.
bool SeasonPassOfferDoor::Reachable() {
  if (connection_.IsConnected().Value() && store_.Initialized().Value()) return true;
  bus_.Publish(ConnectivityIssuesBannerEvent{});
  return false;
}

std::optional<int> SeasonPassOfferDoor::Open(Callback<void(int)> opening) {
  if (!Reachable()) return std::nullopt;
  const std::optional<int> offer = OfferId();
  if (!offer) return std::nullopt;
  // Runs before the door opens, and not at all when there is no offer to open.
  if (opening) opening(*offer);
  fullscreen_->Open(*offer);
  return offer;
}

std::optional<int> SeasonPassOfferDoor::OfferId() const {
  const std::vector<IapProduct> passes = store_.GetAllIapProductsOfType(IapType::SeasonPass);
  if (passes.empty()) return std::nullopt;
  return passes.front().Id;
}

}  // namespace lw
