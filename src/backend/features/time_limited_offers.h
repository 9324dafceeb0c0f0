#pragma once

#include <optional>
#include <string>
#include <vector>

#include "backend/connections/backend_connection.h"
#include "backend/connections/login.h"
#include "backend/features/server_state_interfaces.h"
#include "engine/clock/date_time.h"
#include "engine/reactive/collection.h"

// Shop offers that the backend sells only in windows: from a start to an end, a number of times, maybe shown once at
// start, maybe with a later regular sale.

namespace lw {

class IBuildInfoProvider;
class IDispatcher;
class IGameStateProvider;
class IInitialServerState;

// One window, in the device's local time as it was when the window arrived.
struct TimeLimitedOfferData {
  std::string StoreId;
  DateTime StartTime;
  DateTime EndTime;
  std::optional<DateTime> RegularSaleStartTime;
  std::int64_t AvailableStock = 0;
  bool ShowOnceOnStart = false;
};

class ITimeLimitedOffersBackend {
 public:
  virtual ~ITimeLimitedOffersBackend() = default;
  // An offer sent again is replaced in place, also when nothing changed.
  virtual ReadOnlyCollection<TimeLimitedOfferData> AvailableTimeLimitedOffers() const = 0;
};

struct TimeLimitedOfferCollectionDto {
  static constexpr ListBound ListBounds[] = {{"Offers", ServerListBounds::Offers}};
  std::vector<TimeLimitedOfferDto> Offers;
  LW_FIELDS(Offers)
};

// For the developer tools: while enabled, the given offers stand and received lists are dropped. Disabling keeps them
// until the next list arrives.
class ICheatTimeLimitedOffersBackend {
 public:
  virtual ~ICheatTimeLimitedOffersBackend() = default;
  virtual void ToggleCheatOffers(bool enabled, const TimeLimitedOfferCollectionDto& offers) = 0;
};

struct GetTimeLimitedOffersRequestDto {
  std::string Version;
  LW_FIELDS(Version)
};

class ITimeLimitedOffersConnection {
 public:
  virtual ~ITimeLimitedOffersConnection() = default;
  // "getTimeLimitedOffers". A failed call ends without a value.
  virtual Observable<TimeLimitedOfferCollectionDto> GetTimeLimitedOffers() = 0;
};

class TimeLimitedOffersConnection final : public Implements<VersionedBackendConnection, ITimeLimitedOffersConnection> {
 public:
  LW_INJECT(TimeLimitedOffersConnection(IBackendClient& client, IAnalyticsBus& analytics, ILogger& logger,
                                        const IBuildInfoProvider& build))
      : Implements(client, analytics, logger, build) {}

  Observable<TimeLimitedOfferCollectionDto> GetTimeLimitedOffers() override {
    return SendVersionRequest<TimeLimitedOfferCollectionDto, GetTimeLimitedOffersRequestDto>("getTimeLimitedOffers");
  }
};

// Takes the lists of the server state, and fetches its own at every login and return to the game once the game has
// been playable, but not in its first 30 seconds, and at most once in 30 seconds. An offer whose times are out of range
// is left out with a log line.
class TimeLimitedOffersBackend final : public Implements<ITimeLimitedOffersBackend, ICheatTimeLimitedOffersBackend> {
 public:
  static constexpr double SecondsBetweenUpdateCalls = 30;

  LW_INJECT(TimeLimitedOffersBackend(ITimeLimitedOffersConnection& connection, ILoginService& login,
                                     IGameStateProvider& gameState, IDispatcher& dispatcher,
                                     IInitialServerState& server, IDisposer& disposer, ILogger& logger));

  ReadOnlyCollection<TimeLimitedOfferData> AvailableTimeLimitedOffers() const override { return data_; }
  void ToggleCheatOffers(bool enabled, const TimeLimitedOfferCollectionDto& offers) override;

 private:
  void Receive(const std::vector<TimeLimitedOfferDto>& offers);
  void Apply(const std::vector<TimeLimitedOfferDto>& offers);

  ILogger& logger_;
  ReactiveCollection<TimeLimitedOfferData> data_;
  bool blockBackend_ = false;
};

}  // namespace lw
