/*
 * Opens one special offer of the running event unasked, half a second after a region of the event
 * mine is unlocked. The constructor decides once, for the mine selected at that moment, whether to
 * listen at all. The handler then checks the connection and the corridor count, and
 * ShowInterstitial looks up the event and its offer only when the delay is over.
 */
#include "features/events/island/event_interstitial.h"

#include <algorithm>
#include <cstdlib>

#include "backend/connections/connectivity.h"
#include "domain/mine_identifier.h"
#include "engine/reactive/timers.h"
#include "features/events/events_interfaces.h"
#include "framework/events/game_events.h"
#include "map/model/map_model.h"
#include "mine/economy/mine_models.h"
#include "mine/production/tier/tier_events.h"
#include "shop/offer_views/offer_views_interfaces.h"

namespace lw {

namespace {

int OfferIdOf(const IEventDataModel& event, EventOfferType type) {
  switch (type) {
    case EventOfferType::SmallOffer: return event.SmallOfferId();
    case EventOfferType::BigOffer: return event.BigOfferId();
    case EventOfferType::HugeOffer: return event.HugeOfferId();
    case EventOfferType::DecorationOffer: return event.DecorationOfferId();
    default: return 0;
  }
}

}  // namespace

// "Smallest" means the kind of offer, not its id: the list gives the order of trial, and kinds
// whose enum number lies below the event's own kind are passed over.
std::optional<int> SmallestNonPurchasedEventOfferId(const IEventDataModel& event) {
  const EventOfferType first = event.InterstitialOfferType();
  if (first == EventOfferType::NoOffer) return std::nullopt;
  for (const EventOfferType type : {EventOfferType::SmallOffer, EventOfferType::BigOffer, EventOfferType::HugeOffer,
                                    EventOfferType::DecorationOffer}) {
    if (static_cast<int>(type) < static_cast<int>(first)) continue;
    const int id = OfferIdOf(event, type);
    // 0 means that the event has no offer of this kind, so the search moves on to the next larger
    // one.
    if (id == 0) continue;
    // A purchase may be stored with either sign.
    const auto& bought = event.PurchasedSpecialOfferIds();
    // Comparing absolute values makes a stored -12 count as a purchase of offer 12.
    if (std::ranges::any_of(bought, [id](int purchased) { return std::abs(purchased) == std::abs(id); })) continue;
    return id;
  }
  return std::nullopt;
}

EventInterstitialModel::EventInterstitialModel(const IMineIdentifierData& mines, ISelectedMineProvider& selected,
                                               INumberOfCorridorsProvider& corridors, IEventMineProxyService& proxy,
                                               IConnectionProvider& connection, IEventMineService& events,
                                               IFullscreenOfferDoor& offers, IInterstitialOfferInteractionModel& funnel)
    : events_(events), offers_(offers), funnel_(funnel) {
  const int required = proxy.RequiredTierForInterstitial();
  if (!mines.IsEventMine(selected.SelectedMine().MineNumber())) return;
  // Being exactly at the required count still subscribes. With 5 required, a mine with 3 or 5
  // corridors listens and one with 6 does not.
  if (corridors.CurrentNumberOfCorridors() > required) return;
  Subscribe<MineRegionUnlockedEvent>([this, &connection, &corridors, required] {
    // The count is read again here because corridors may have been added since construction; each
    // unlocked region before or after the required count is ignored.
    if (!connection.IsConnected().Value() || corridors.CurrentNumberOfCorridors() != required) return;
    After(Disposer(), 0.5, [this] { ShowInterstitial(); });
  });
}

void EventInterstitialModel::ShowInterstitial() {
  const IEventDataModel* event = events_.CurrentEvent();
  // The event and its purchases are read after the delay, so an event that has gone or an offer
  // bought meanwhile opens nothing.
  if (!event) return;
  const std::optional<int> offer = SmallestNonPurchasedEventOfferId(*event);
  if (!offer) return;
  offers_.OpenByItself(*offer, OfferPanelOpeningReason::Interstitially);
  funnel_.StartRecording(*offer);
}

}  // namespace lw
