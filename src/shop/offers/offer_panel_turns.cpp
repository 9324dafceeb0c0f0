#include "shop/offers/offer_panel_turns.h"

#include "framework/lifetime/disposer.h"

namespace lw {

OfferPanelTurns::OfferPanelTurns(IPanelQueueService& queue, IEventBus& bus) : queue_(queue), bus_(bus) {}

void OfferPanelTurns::AtNextTurn(PanelQueuePriority priority, float delay, IDisposer& slot,
                                 std::function<void()> open) {
  queue_.OnPanelOpenOpportunity(priority, delay).First().Subscribe(slot, std::move(open));
}

}  // namespace lw
