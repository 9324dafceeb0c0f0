/*
 * Hands the opening of offer panels on to the panel queue and the full-screen door.
 */
#include "shop/offers/offer_panel_turns.h"

#include "framework/lifetime/disposer.h"
#include "shop/offer_views/offer_views_interfaces.h"

namespace lw {

OfferPanelTurns::OfferPanelTurns(IPanelQueueService& queue, IFullscreenOfferDoor& fullscreen, IEventBus& bus)
    : queue_(queue), fullscreen_(fullscreen), bus_(bus) {}

void OfferPanelTurns::AtNextTurn(PanelQueuePriority priority, float delay, IDisposer& slot,
                                 std::function<void()> open) {
  // First ends the subscription after one turn, so open cannot run again at later ones.
  queue_.OnPanelOpenOpportunity(priority, delay).First().Subscribe(slot, std::move(open));
}

void OfferPanelTurns::OpenFullscreen(int offerId) {
  fullscreen_.OpenByItself(offerId, OfferPanelOpeningReason::Interstitially);
}

}  // namespace lw
