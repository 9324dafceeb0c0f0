#pragma once

#include <optional>
#include <string>

#include "backend/connections/backend_connection.h"
#include "backend/features/server_state_interfaces.h"
#include "engine/container/inject.h"
#include "engine/json/fields.h"
#include "features/events/events_interfaces.h"

namespace lw {

class IBuildInfoProvider;
class IDisposer;

// The direct request of the active event: the client's version and the device's offset from UTC.
struct GetActiveEventRequest {
  std::string Version;
  double UtcOffsetInSeconds = 0;
  LW_FIELDS(Version, UtcOffsetInSeconds)
};

class IEventMineConnection {
 public:
  virtual ~IEventMineConnection() = default;
  // "getActiveEvent". A failed call ends without a value.
  virtual Observable<GetActiveEventResult> GetCurrentEventMineData() = 0;
};

class EventMineConnection final : public Implements<AbstractBackendConnection, IEventMineConnection> {
 public:
  LW_INJECT(EventMineConnection(IBackendClient& client, IAnalyticsBus& analytics, ILogger& logger,
                                const IBuildInfoProvider& build))
      : Implements(client, analytics, logger), build_(build) {}

  Observable<GetActiveEventResult> GetCurrentEventMineData() override;

 private:
  const IBuildInfoProvider& build_;
};

// Turns each active event of the server state into event data with absolute times, and offers the latest. Data that the
// game could not play by is dropped with a line, and the data before it stays: times that are no times, and a
// difficulty that is not a finite number above 0 (every price of the event mine is multiplied by it).
class EventMineBackend final : public Implements<IEventMineBackend> {
 public:
  LW_INJECT(EventMineBackend(IEventMineConnection& connection, IInitialServerState& server, ILogger& logger,
                             IDisposer& disposer));

  void RequestCurrentEventMineData() override;
  Observable<EventMineDataDto> GotEventMineData() const override;
  void ResetEventMineData() override { current_.Set(std::nullopt); }

  // None for data that is dropped, with the reason logged.
  std::optional<EventMineDataDto> CreateEventMineDataDto(const GetActiveEventResult& result) const;
  // An offer type the game knows, else NoOffer.
  static EventOfferType SanitizeInterstitialOfferType(int type);

 private:
  void Take(const std::optional<EventMineDataDto>& data);

  IEventMineConnection& connection_;
  IInitialServerState& server_;
  ILogger& logger_;
  IDisposer& disposer_;
  ReactiveProperty<std::optional<EventMineDataDto>> current_;
};

}  // namespace lw
