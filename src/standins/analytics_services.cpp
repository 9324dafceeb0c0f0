/*
 * Answers analytics calls locally and remembers what was sent. HTTP requests are told apart by
 * their URL and answered as an endpoint service, a country lookup or an event hub, while
 * attribution, app analytics and crash reports go straight into bounded lists. The data platform
 * and the purchase validation ask the shared network whether it is reachable; the other recorders
 * take their entries regardless.
 */
#include "standins/analytics_services.h"

#include "engine/clock/clock.h"
#include "engine/core/engine_log.h"
#include "engine/files/files.h"
#include "engine/json/json.h"
#include "engine/platform/platform.h"
#include "engine/reactive/timers.h"
#include "framework/platform/application_services.h"
#include "standins/network.h"

namespace lw {
namespace {

constexpr auto StandInHubUrl = "local://hub";

// Keeps the newest 100 items: the 101st pushes out the oldest, so a long session does not grow the
// list without end.
template <class T>
void KeepRecent(std::deque<T>& recent, T item) {
  constexpr std::size_t MostKept = 100;
  recent.push_back(std::move(item));
  if (recent.size() > MostKept) recent.pop_front();
}

// "BR" of "pt_BR". Without a region the client settles for an unknown country.
std::string CountryOfLocale() {
  const std::string locale = SystemLocale();
  const std::size_t separator = locale.find('_');
  // At most two characters are taken, so "pt_BR.UTF-8" gives "BR" as well.
  return separator == std::string::npos ? "" : locale.substr(separator + 1, 2);
}

}  // namespace

void StandInDataPlatform::Send(IDisposer& owner, const HttpRequest& request, Callback<void(const HttpResponse&)> done) {
  // Reachability and answer are settled at the call and only the delivery waits, so cutting the
  // network during the delay changes nothing. An accepted event is thus in Events before the
  // caller hears of it.
  const HttpResponse response = network_.CheckIfReachable() ? Answer(request) : HttpResponse{.Error = "No network"};
  After(owner, 0.02, [response, done] { done(response); });
}

HttpResponse StandInDataPlatform::Answer(const HttpRequest& request) {
  // The endpoint must match exactly, while the country lookup and the hub match by prefix and so
  // allow a path or query after it. The endpoint's answer names the hub's URL, which is how a
  // client gets there; it is valid for one day.
  if (request.Url == EndpointUrl) {
    const Json endpoint = Json::Object(
        {{"Url", StandInHubUrl}, {"Authorization", "local"}, {"ValidUntilUtc", Clock::UtcNow().AddDays(1).ToIso()}});
    return {200, endpoint.ToString()};
  }
  if (request.Url.starts_with(GeoIpUrl)) return {200, Json::Object({{"country_code", CountryOfLocale()}}).ToString()};
  if (!request.Url.starts_with(StandInHubUrl)) return {404};

  const HttpResponse response{HubStatus};
  // With a HubStatus that is no success the caller gets that status, and the event is neither kept
  // nor logged.
  if (response.IsSuccess()) Accept(request.Body);
  return response;
}

void StandInDataPlatform::Accept(const std::string& event) {
  KeepRecent(Events, event);
  // One event per line, appended to what earlier runs have written.
  if (keepsLog_.Get()) Guarded([&] { files::Append(Platform::Get().DataDir + "/hub_events.jsonl", event + '\n'); });
}

std::string StandInAttribution::Id() const {
  return id_.Get();
}

std::string StandInAttribution::ReadId() const {
  return "local-" + device_.AnalyticsDeviceId();
}

void StandInAttribution::Start(const Setup&) {
  // Posted rather than called directly, so the result does not arrive within Start.
  Post(disposer_, [this] { callbacks_.OnConversionDataSuccess.OnNext(R"({"install_status":"Organic"})"); });
}

void StandInAttribution::SendEvent(const std::string& name, const AnalyticsContext& parameters) {
  KeepRecent(Events, {name, parameters});
}

void StandInAttribution::ValidateAndSendPurchase(const Receipt&, const AnalyticsContext& parameters) {
  Post(disposer_, [this, parameters] {
    // Here the network is checked when the posted work runs, not at the call. Without it the
    // purchase is not recorded and the error callback answers instead.
    if (!network_.CheckIfReachable()) return callbacks_.DidFinishValidateReceiptWithError.OnNext("No network");
    // Recorded before the callback, so a listener already finds the purchase in Events.
    SendEvent("purchase", parameters);
    callbacks_.DidFinishValidateReceipt.OnNext("valid");
  });
}

void StandInAttribution::RequestAdvertisingId(IDisposer& owner, Callback<void(const std::string&, bool)> answer) {
  // On a platform that is not mobile the answer is never called, so a caller must not wait for it.
  if (Platform::Get().IsMobile()) Post(owner, [this, answer] { answer(Id(), true); });
}

void StandInAppAnalytics::SendEvent(const std::string& name, const AnalyticsContext& parameters) {
  KeepRecent(Events, {name, parameters});
}

void StandInCrashReporter::Log(const std::string& message) {
  KeepRecent(Breadcrumbs, message);
}

void StandInCrashReporter::RecordException(const std::string& message) {
  KeepRecent(Exceptions, message);
}

}  // namespace lw
