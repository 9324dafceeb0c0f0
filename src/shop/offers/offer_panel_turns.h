#pragma once

#include <functional>
#include <utility>

#include "engine/container/inject.h"
#include "framework/events/event_bus.h"
#include "ui/panels/panel_queue_service.h"

namespace lw {

class IDisposer;
class IFullscreenOfferDoor;

// Opens offers' panels by themselves (game level): an offer waits for the panel queue's turn, so that it never pushes
// in front of another panel, and then asks for its panel; the full-screen one through its door.
class OfferPanelTurns {
 public:
  LW_INJECT(OfferPanelTurns(IPanelQueueService& queue, IFullscreenOfferDoor& fullscreen, IEventBus& bus));

  // Runs `open` once, at the queue's next turn for offers of `priority`. Disposing `slot` gives the turn up.
  void AtNextTurn(PanelQueuePriority priority, float delay, IDisposer& slot, std::function<void()> open);
  template <typename Command>
  void Open(Command command) {
    bus_.Publish(std::move(command));
  }
  void OpenFullscreen(int offerId);

 private:
  IPanelQueueService& queue_;
  IFullscreenOfferDoor& fullscreen_;
  IEventBus& bus_;
};

}  // namespace lw
