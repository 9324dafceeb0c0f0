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
  EventDto event{.EventId = NewEventId(),
                 .EventName = eventName,
                 .CurrentClientTimeUtc = {Clock::UtcNow()},
                 .Payload = std::move(payload),
                 .HasNetworkConnectivity = hub_.Available().Value()};
  try {
    metadata_.Populate(event);
    const bool isComplete = MetadataModel::HasEssentials(event);
    cache_.AddOrUpdate(std::move(event));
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
    std::optional<EventDto> event = cache_.TakeNext();
    if (!event) return;
    Send(std::move(*event));
  }
}

void DataPlatformSdk::Send(EventDto event) {
  ++sendsUnderWay_;
  metadata_.UpdateEssential(event);
  const auto sent = std::make_shared<EventDto>(std::move(event));
  hub_.SendMessage(*sent, [this, sent](bool accepted) {
    --sendsUnderWay_;
    if (accepted) {
      cache_.Delete(sent->EventId);
    } else {
      ++sent->AmountOfSentRetries;
      cache_.PutBack(*sent);
    }
    SendDueEvents();
  });
}

}  // namespace lw
