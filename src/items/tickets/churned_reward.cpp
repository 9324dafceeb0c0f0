/*
 * Listens to the collected ticket lines and publishes the event for a line with the configured
 * item, whatever its count. The config and the bus are captured by reference, so they must outlive
 * the subscription.
 */
#include "items/tickets/churned_reward.h"

#include "framework/events/event_bus.h"
#include "items/items_events.h"
#include "items/tickets/item_tickets.h"

namespace lw {

PlayerChurnedRewardCollectedEmitter::PlayerChurnedRewardCollectedEmitter(ItemTicketServerStateModel& tickets,
                                                                         const TargetedGiftsCollectionConfig& config,
                                                                         IEventBus& bus, IDisposer& disposer) {
  tickets.OnItemTicketCollected().Subscribe(disposer, [&config, &bus](const ItemTicketModel& line) {
    if (line.Item && line.Item->Id() == config.PlayerChurnedRewardItemId)
      bus.Publish(PlayerChurnedRewardCollectedEvent{});
  });
}

}  // namespace lw
