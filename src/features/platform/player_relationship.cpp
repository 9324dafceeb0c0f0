/*
 * Keeps the state and builds the data for four player reports. One flag lives in the player's
 * savegame record behind a persistence class, and the service that marks it also resets a
 * lifecycle. The other parts are independent of it: a test on the selected mine, a stream of
 * badges fed from the event bus, and a JSON object describing a purchase.
 */
#include "features/platform/player_relationship.h"

#include <cstdlib>

#include "domain/mine_identifier.h"
#include "features/events/rewards/event_rewards_events.h"
#include "framework/events/event_bus.h"
#include "framework/lifetime/disposer.h"
#include "savegame/model/mine_records.h"
#include "savegame/model/player_records.h"
#include "savegame/model/selected_savegame_service.h"
#include "shop/offers/offers_interfaces.h"
#include "utility/logging/logger.h"

namespace lw {

bool FirstSessionStartPersistence::SentFirstSessionStart() const {
  return player_.FirstSessionStartedEventSent;
}

void FirstSessionStartPersistence::SetSentFirstSessionStart(bool sent) {
  player_.FirstSessionStartedEventSent = sent;
}

FirstSessionStartService::FirstSessionStartService(IFirstSessionStartPersistence& persistence, ILogger& logger,
                                                   ICustomLifecycle& lifecycle)
    : persistence_(persistence), logger_(logger), lifecycle_(lifecycle) {}

void FirstSessionStartService::Initialize() {
  // Copied once, so WasSent still tells what the record held at this call after
  // SendFirstSessionStartEvent has set the flag.
  wasSent_ = persistence_.SentFirstSessionStart();
}

// The savers write the mark with the savegame; once set, it stays.
void FirstSessionStartService::SendFirstSessionStartEvent() {
  persistence_.SetSentFirstSessionStart(true);
  lifecycle_.Reset();
  logger_.Debug("{0} is marked as sent", EventName);
}

bool StarterPackageEventModel::IsUnprestigedCoalMine() const {
  return mines_.IsCoalMine(selected_.SelectedMineNumber()) && selected_.SelectedMinePrestige() == 0;
}

RemoteSendEventBadgeEarnedCustomEventService::RemoteSendEventBadgeEarnedCustomEventService(IEventBus& bus,
                                                                                           IDisposer& disposer) {
  bus.OnEvent<EventRewardUnlockedEvent>().Subscribe(disposer, [earned = earned_](const EventRewardUnlockedEvent& tier) {
    // A tier with no badge, or with None, emits nothing.
    if (tier.Badge && *tier.Badge > EventBadgeType::None) earned.OnNext(*tier.Badge);
  });
}

OrderedMap<std::string, int> RemoteSendEventBadgeEarnedCustomEventService::GetProperties(EventBadgeType badge) {
  return {{KeyBadgeType, static_cast<int>(badge)}};
}

Json RemoteSendPurchaseEventService::GetExtraData(int productId) const {
  // The sign of the id is dropped: -12 and 12 both give 12.
  Json data = Json::Object({{keys_.PurchaseEventId, std::abs(productId)}});
  // Without a name the key is left out, not written as empty.
  if (const std::optional<std::string> name = offers_.GetOfferNameIdentifier(productId))
    data.Set(keys_.OfferName, *name);
  return data;
}

}  // namespace lw
