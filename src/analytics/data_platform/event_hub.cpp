/*
 * Finds the hub's endpoint and posts events to it. EndpointFetcher keeps the last valid endpoint,
 * which together with being online makes the client available. SendMessage turns an event into a
 * fixed record; Attempt posts it against a clock, and Conclude either reports the outcome through
 * the callback or schedules another Attempt as RetryExponential allows. The retry counts are kept
 * by event id across sends and are cleared only when the hub accepts the event.
 */
#include "analytics/data_platform/event_hub.h"

#include <cmath>

#include "engine/clock/clock.h"
#include "engine/core/frame_loop.h"
#include "engine/http/http.h"
#include "engine/json/mapping.h"
#include "engine/json/read_text.h"
#include "engine/reactive/timers.h"

namespace lw {
namespace {

constexpr TimeSpan MinimalTokenTimeUntilUpdate = TimeSpan::FromHours(1);
constexpr TimeSpan MinimalTimeRemainingUntilInvalid = TimeSpan::FromMinutes(5);
constexpr TimeSpan TokenCheckTimeout = TimeSpan::FromMinutes(30);
constexpr double OperationTimeoutSeconds = 60;

bool OutlivesBy(const std::optional<EndpointModel>& endpoint, TimeSpan span) {
  return endpoint && endpoint->ValidUntilUtc.Time - Clock::UtcNow() > span;
}

SendOutcome OutcomeOf(const HttpResponse& response) {
  if (response.IsSuccess()) return SendOutcome::Accepted;
  // Status 0 becomes the one outcome that GetNextRetryInterval retries; an event refused with an
  // error status waits for a later send.
  return response.Status == 0 ? SendOutcome::Unreachable : SendOutcome::Rejected;
}

}  // namespace

EndpointFetcher::EndpointFetcher(WebService service, ReadOnlyProperty<bool> online, IDisposer& owner)
    : service_(std::move(service)), owner_(owner) {
  if (service_.Url.empty()) throw ArgumentError("dataPlatformUrl must not be empty");
  online.IfTrue().Subscribe(owner, [this] { Check(); });
  Every(owner, TokenCheckTimeout.TotalSeconds(), [this, online] {
    if (online.Value()) Check();
  });
}

// The parser's complaint is not logged, because it may quote the authorization.
std::optional<EndpointModel> EndpointFetcher::ReadEndpoint(std::string_view body) {
  try {
    return ReadWholeText<EndpointModel>(body, MostEndpointBytes);
  } catch (const JsonError&) {
    return std::nullopt;
  }
}

bool EndpointFetcher::IsEndpointValid(const std::optional<EndpointModel>& endpoint) {
  return OutlivesBy(endpoint, MinimalTimeRemainingUntilInvalid) && !endpoint->Url.empty();
}

void EndpointFetcher::Check() {
  // Asks early: an endpoint with 50 minutes left is still valid, but is renewed here while it can
  // serve.
  if (OutlivesBy(endpoint_.Value(), MinimalTokenTimeUntilUpdate)) return;
  service_.Http.Send(owner_, {.Url = service_.Url}, [this](const HttpResponse& response) {
    if (!response.IsSuccess()) return;
    const std::optional<EndpointModel> endpoint = ReadEndpoint(response.Body);
    if (IsEndpointValid(endpoint)) endpoint_.Set(endpoint);
  });
}

RetryExponential::RetryExponential(const DataPlatformConfig& config) : config_(config) {
  if (config.DefaultRetryMinimumBackoffSeconds < 0 || config.DefaultRetryMaximumBackoffSeconds < 0) {
    throw ArgumentOutOfRangeError("Retry back-off: Timeout must be positive");
  }
  const int range = config.DefaultRetryMaximumBackoffSeconds - config.DefaultRetryMinimumBackoffSeconds;
  // With back-offs of 2 and 66 seconds and 4 retries, the range is 64 and the factor log 64 / log
  // 4, about 3. Where the range or the count is too small for this, the factor stays 0 and the
  // wait after a failure is the minimum.
  if (range > 0 && config.MaximumRetryCount > 1) factor_ = std::log(range) / std::log(config.MaximumRetryCount);
}

std::optional<double> RetryExponential::GetNextRetryInterval(const std::string& eventId, SendOutcome failure,
                                                             double remainingSeconds) const {
  // Conclude has already counted the present failure, so the count is 1 at the first one. With a
  // minimum of 2 seconds, a factor of 3 and 4 retries, the waits are about 5, 11 and 29 seconds,
  // and the fourth failure gets none.
  const int count = counts_.contains(eventId) ? counts_.at(eventId) : 0;
  if (failure != SendOutcome::Unreachable || count >= config_.MaximumRetryCount) return std::nullopt;
  const double interval =
      config_.DefaultRetryMinimumBackoffSeconds + std::floor(std::pow(factor_, count) * 1000) / 1000;
  // The wait must fit into what is left of the deadline: a failure after 50 seconds leaves 10, too
  // little for a wait of 11.
  if (remainingSeconds < std::max<double>(interval, config_.TimerToleranceSeconds)) return std::nullopt;
  return interval;
}

EventHubClient::EventHubClient(WebService endpointService, const DataPlatformConfig& config,
                               ReadOnlyProperty<bool> online, IDisposer& owner)
    : http_(endpointService.Http),
      owner_(owner),
      fetcher_(endpointService, online, owner),
      retries_(config),
      available_(CombineLatest(fetcher_.Endpoint().Select(&EndpointFetcher::IsEndpointValid), online,
                               [](bool isValid, bool isOnline) { return isValid && isOnline; })
                     .ToReadOnlyProperty(owner)) {}

void EventHubClient::SendMessage(EventDto& event, Done done) {
  event.SentEventTimeUtc = {Clock::UtcNow()};
  Attempt(std::make_shared<const EventRecord>(event.EventId, event.Serialize(), std::move(done)),
          FrameLoop::UnscaledTime() + OperationTimeoutSeconds);
}

// The time-out is kept here, since the transport's own cannot be told from an unreachable hub.
void EventHubClient::Attempt(const SharedRecord& record, double deadline) {
  // Read anew for each attempt, so a retry uses an endpoint renewed in the meantime. The call to
  // value() throws when there is none yet.
  const EndpointModel& endpoint = fetcher_.Endpoint().Value().value();
  const HttpRequest request{.Method = "POST",
                            .Url = endpoint.Url + "/messages?timeout=60&api-version=2014-01",
                            .Headers = {{"Authorization", endpoint.Authorization},
                                        {"Content-Type", "application/json;type=entry;charset=utf-8"}},
                            .Body = record->SerializedPayload,
                            .TimeoutSeconds = 2 * OperationTimeoutSeconds};
  // The timer and the request share this owner, so the first to finish cancels the other and only
  // one outcome is concluded. Tied to owner_ through endRace, both also end with it.
  const auto race = std::make_shared<CompositeDisposable>();
  const Disposable endRace = Disposable([race] { race->Dispose(); }).AddTo(owner_);
  const auto finish = [this, record, deadline, endRace](SendOutcome outcome) {
    Conclude(record, outcome, deadline);
    endRace.Dispose();
  };
  After(
      *race, OperationTimeoutSeconds, [finish] { finish(SendOutcome::TimedOut); }, TimeBase::Unscaled);
  http_.Send(*race, request, [finish](const HttpResponse& response) { finish(OutcomeOf(response)); });
}

void EventHubClient::Conclude(const SharedRecord& record, SendOutcome outcome, double deadline) {
  if (outcome == SendOutcome::Accepted) {
    retries_.ResetRetryCount(record->EventId);
    record->OnDone(true);
    return;
  }
  retries_.IncrementRetryCount(record->EventId);
  const double now = FrameLoop::UnscaledTime();
  if (const std::optional<double> wait = retries_.GetNextRetryInterval(record->EventId, outcome, deadline - now)) {
    // The new deadline counts from the failure, not from the next attempt: after a wait of 11
    // seconds, an attempt that fails at once has 49 seconds left for more.
    After(
        owner_, *wait, [this, record, now] { Attempt(record, now + OperationTimeoutSeconds); }, TimeBase::Unscaled);
  } else {
    record->OnDone(false);
  }
}

}  // namespace lw
