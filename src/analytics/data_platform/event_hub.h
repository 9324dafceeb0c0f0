#pragma once

#include <cstddef>
#include <memory>
#include <optional>
#include <string_view>
#include <unordered_map>

#include "analytics/data_platform/config.h"
#include "analytics/data_platform/event_dto.h"
#include "engine/reactive/property.h"

namespace lw {

// Where the hub is and how to be let in. The authorization is a secret: it must never be logged.
struct EndpointModel {
  std::string Url;
  std::string Authorization;
  IsoTime ValidUntilUtc;
  LW_FIELDS(Url, Authorization, ValidUntilUtc)
};

// Asks the endpoint service on going online and every half hour, while the endpoint has less than an hour to live.
class EndpointFetcher {
 public:
  EndpointFetcher(WebService service, ReadOnlyProperty<bool> online, IDisposer& owner);

  // Empty until the first valid one. A fetch that fails changes nothing.
  ReadOnlyProperty<std::optional<EndpointModel>> Endpoint() const { return endpoint_; }
  // The endpoint service's answer, or nothing where it does not read: an address and its authorization take far less
  // than the bound.
  static constexpr std::size_t MostEndpointBytes = 64 << 10;
  static std::optional<EndpointModel> ReadEndpoint(std::string_view body);
  // Whether it has an address and more than five minutes to live.
  static bool IsEndpointValid(const std::optional<EndpointModel>& endpoint);

 private:
  void Check();

  WebService service_;
  IDisposer& owner_;
  ReactiveProperty<std::optional<EndpointModel>> endpoint_;
};

// How an attempt ended. Only an unreachable hub is worth another at once.
enum class SendOutcome { Accepted, Unreachable, Rejected, TimedOut };

// Counts each event's failures in this run, and waits longer after each.
class RetryExponential {
 public:
  // Throws ArgumentOutOfRangeError for a negative back-off.
  explicit RetryExponential(const DataPlatformConfig& config);

  void IncrementRetryCount(const std::string& eventId) { ++counts_[eventId]; }
  void ResetRetryCount(const std::string& eventId) { counts_.erase(eventId); }
  // Seconds until the next attempt; none when there is to be none.
  std::optional<double> GetNextRetryInterval(const std::string& eventId, SendOutcome failure,
                                             double remainingSeconds) const;

 private:
  DataPlatformConfig config_;
  double factor_ = 0;
  std::unordered_map<std::string, int> counts_;
};

// Posts events to the hub that the fetcher has found.
class EventHubClient {
 public:
  using Done = Callback<void(bool accepted)>;

  EventHubClient(WebService endpointService, const DataPlatformConfig& config, ReadOnlyProperty<bool> online,
                 IDisposer& owner);

  // Online, and with an endpoint.
  ReadOnlyProperty<bool> Available() const { return available_; }
  // Only while available. Stamps the event with the time; `done` runs in a later frame, after any retries.
  void SendMessage(EventDto& event, Done done);

 private:
  struct EventRecord {
    std::string EventId;
    std::string SerializedPayload;
    Done OnDone;
  };

  // An event is shared by its attempts and their callbacks rather than copied for each.
  using SharedRecord = std::shared_ptr<const EventRecord>;

  void Attempt(const SharedRecord& record, double deadline);
  void Conclude(const SharedRecord& record, SendOutcome outcome, double deadline);

  IHttpClient& http_;
  IDisposer& owner_;
  EndpointFetcher fetcher_;
  RetryExponential retries_;
  ReadOnlyProperty<bool> available_;
};

}  // namespace lw
