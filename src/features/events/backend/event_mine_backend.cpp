/*
 * Takes the event from two sources, the server state and a direct request, and sends both down one
 * path: CreateEventMineDataDto checks and converts the answer, Take stores it in current_.
 * Listeners of GotEventMineData read that one property, so they cannot tell which source an event
 * came from.
 */
#include "features/events/backend/event_mine_backend.h"

#include <cmath>

#include "engine/clock/clock.h"
#include "framework/platform/build_info.h"
#include "utility/timers/server_times.h"

namespace lw {

Observable<GetActiveEventResult> EventMineConnection::GetCurrentEventMineData() {
  // One instant serves both sides of the subtraction, so the offset is the one in force right now:
  // 7200 for a device two hours ahead of UTC, negative for one behind it.
  const DateTime now = Clock::UtcNow();
  const GetActiveEventRequest request{.Version = build_.Version(),
                                      .UtcOffsetInSeconds = (Clock::ToLocal(now) - now).TotalSeconds()};
  return SendRequest<GetActiveEventResult>("getActiveEvent", request);
}

EventMineBackend::EventMineBackend(IEventMineConnection& connection, IInitialServerState& server, ILogger& logger,
                                   IDisposer& disposer)
    : connection_(connection), server_(server), logger_(logger), disposer_(disposer) {
  server_.ActiveEvent()
      .Where([](const std::optional<GetActiveEventResult>& event) { return event.has_value(); })
      .Subscribe(disposer_,
                 [this](const std::optional<GetActiveEventResult>& event) { Take(CreateEventMineDataDto(*event)); });
  // The action holds its own copy of the property instead of this, so it does not need the backend
  // to be alive when it runs.
  disposer_.OnDisposal([current = current_] { current.Dispose(); });
}

void EventMineBackend::RequestCurrentEventMineData() {
  // A request made before the server state is initialized is dropped, not queued.
  if (!server_.IsInitialized().Value()) return;
  connection_.GetCurrentEventMineData().First().Subscribe(
      disposer_, [this](const GetActiveEventResult& result) { Take(CreateEventMineDataDto(result)); });
}

Observable<EventMineDataDto> EventMineBackend::GotEventMineData() const {
  // The filter must stay ahead of the Select, which dereferences without a check. It also means
  // that a reset to no data is not announced here.
  return current_.Where([](const std::optional<EventMineDataDto>& data) { return data.has_value(); })
      .Select([](const std::optional<EventMineDataDto>& data) { return *data; });
}

void EventMineBackend::Take(const std::optional<EventMineDataDto>& data) {
  if (data) current_.SetValueAndForceNotify(data);
}

std::optional<EventMineDataDto> EventMineBackend::CreateEventMineDataDto(const GetActiveEventResult& result) const {
  const std::optional<DateTime> start = TimeAfter(Clock::UtcNow(), result.SecondsRemainingToStart);
  const std::optional<DateTime> end = TimeAfter(Clock::UtcNow(), result.SecondsRemainingToEnd);
  if (!start || !end) {
    logger_.Warning("Left out event {0}, whose times are out of range", result.EventId);
    return std::nullopt;
  }
  // NaN compares false with everything, so the test against 0 alone would let it through.
  if (!std::isfinite(result.Difficulty) || result.Difficulty <= 0) {
    logger_.Warning("Left out event {0}, whose difficulty {1} is no factor above 0", result.EventId, result.Difficulty);
    return std::nullopt;
  }
  // Active is settled here, once, from the server's seconds: -3600 to the start and 7200 to the
  // end is active, while exactly 0 to either is not.
  return EventMineDataDto{.EventID = result.EventId,
                          .Resource = EventMineResourceFromInt(result.Resource),
                          .AssetBundleKey = result.AssetBundleKey,
                          .Active = result.SecondsRemainingToStart < 0 && result.SecondsRemainingToEnd > 0,
                          .StartTime = *start,
                          .EndTime = *end,
                          .BadgeOrder = result.BadgeOrder,
                          .Difficulty = result.Difficulty,
                          .RewardRotation = result.RewardRotation,
                          .EliteBadgeTime = result.EliteBadgeTime,
                          .InterstitialOfferType = SanitizeInterstitialOfferType(result.InterstitialOfferType),
                          .SmallOfferId = result.SmallOfferId,
                          .BigOfferId = result.BigOfferId,
                          .HugeOfferId = result.HugeOfferId,
                          .DecorationOfferId = result.DecorationOfferId};
}

EventOfferType EventMineBackend::SanitizeInterstitialOfferType(int type) {
  // The cast checks nothing by itself, so the number counts as an offer type only after IsDefined.
  const auto offer = static_cast<EventOfferType>(type);
  return IsDefined(offer) ? offer : EventOfferType::NoOffer;
}

}  // namespace lw
