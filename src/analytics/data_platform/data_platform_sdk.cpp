/*
 * Takes each event from its publishing to the hub's answer. Publish fills an event in, caches it
 * and starts a round of sending; a round also starts when canSend_ turns true. SendDueEvents takes
 * events from the cache while canSend_ holds and a slot is free, and each answer deletes its event
 * or puts it back, then calls SendDueEvents again for the freed slot.
 */
#include "analytics/data_platform/data_platform_sdk.h"

#include "engine/clock/clock.h"
#include "utility/reactive/reactive_extensions.h"

namespace lw {

DataPlatformSdk::DataPlatformSdk(const Surroundings& surroundings, const DataPlatformConfig& config,
                                 MetadataProviders providers, IDisposer& owner)
    : geo_(surroundings.GeoIp, config.GeoIpAccessKey, logger_),
      hub_(surroundings.EndpointService, config, surroundings.Online, owner),
      metadata_(providers, geo_, surroundings.Online, owner),
      cache_(surroundings.DataFolder + '/' + config.EventCacheFileName, config.MaximumCachedEvents, logger_, owner),
      canSend_(CombineUsingAnd(hub_.Available(), metadata_.Complete()).ToReadOnlyProperty(owner)) {
  canSend_.IfTrue().Subscribe(owner, [this] { ProcessEvents(); });
  After(owner, config.MetadataCheckIntervalSeconds, [this] { metadata_.CheckComplete(); });
}

void DataPlatformSdk::Publish(const std::string& eventName, Json payload) {
  // Made where it stays, and filled in there.
  const auto event = std::make_shared<EventDto>();
  event->EventId = NewEventId();
  event->EventName = eventName;
  event->CurrentClientTimeUtc = {Clock::UtcNow()};
  event->Payload = std::move(payload);
  event->HasNetworkConnectivity = hub_.Available().Value();
  try {
    metadata_.Populate(*event);
    const bool isComplete = MetadataModel::HasEssentials(*event);
    cache_.AddOrUpdate(event);
    metadata_.NoteComplete(isComplete);
    ProcessEvents();
  } catch (const Error& error) {
    logger_.Error(error, "The {0} event could not be published", eventName);
  }
}

void DataPlatformSdk::ProcessEvents() {
  cache_.RetryFailed();
  SendDueEvents();
}

// A long backlog goes out a few at a time, so that it neither stalls a frame nor uses up the sockets.
void DataPlatformSdk::SendDueEvents() {
  constexpr int MostSendsAtOnce = 32;
  while (canSend_.Value() && sendsUnderWay_ < MostSendsAtOnce) {
    EventCache::SharedEvent event = cache_.TakeNext();
    if (!event) return;
    Send(std::move(event));
  }
}

void DataPlatformSdk::Send(EventCache::SharedEvent event) {
  ++sendsUnderWay_;
  metadata_.UpdateEssential(*event);
  // Bound before the call, because its arguments may be evaluated in either order and the
  // callback's capture empties the pointer.
  EventDto& sent = *event;
  hub_.SendMessage(sent, [this, event = std::move(event)](bool accepted) {
    --sendsUnderWay_;
    if (accepted) {
      cache_.Delete(event->EventId);
    } else {
      ++event->AmountOfSentRetries;
      cache_.PutBack(event);
    }
    // With 40 events due, 32 go out at first and each answer lets one more follow. A failed one
    // rests in the cache's failed list, so this does not send it again at once.
    SendDueEvents();
  });
}

}  // namespace lw
