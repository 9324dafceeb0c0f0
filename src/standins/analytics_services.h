#pragma once

#include <deque>

#include "analytics/events/outside_services.h"
#include "engine/container/inject.h"
#include "engine/http/http.h"
#include "utility/logging/crash_reporter.h"
#include "utility/preferences/player_prefs.h"

// The analytics services as they run in this process. Each keeps the last things that it was told, and nothing else.
namespace lw {

class IDeviceIdProvider;
class StandInNetwork;

// The endpoint service, the event hub and the country lookup. While the network is cut, nothing reaches them.
// If the preference StandIn.HubLog is on, the hub also appends what it accepts to hub_events.jsonl in the data folder.
class StandInDataPlatform final : public IHttpClient {
 public:
  static constexpr auto EndpointUrl = "local://endpoint";
  static constexpr auto GeoIpUrl = "local://country";

  LW_INJECT(StandInDataPlatform(StandInNetwork& network)) : network_(network) {}

  void Send(IDisposer& owner, const HttpRequest& request, Callback<void(const HttpResponse&)> done) override;

  // The JSON of the events that the hub has accepted, and the status with which it answers.
  std::deque<std::string> Events;
  int HubStatus = 201;

 private:
  HttpResponse Answer(const HttpRequest& request);
  void Accept(const std::string& event);

  StandInNetwork& network_;
  KeptFromPreferences<bool> keepsLog_{[] { return Preference<bool>("StandIn.HubLog").Get(); }};
};

struct StandInEvent {
  std::string Name;
  AnalyticsContext Parameters;
};

// Finds every installation organic, and every receipt good that reaches it.
class StandInAttribution final : public Implements<IAttributionSdk, IAdvertisingIdSource> {
 public:
  LW_INJECT(StandInAttribution(StandInNetwork& network, IDeviceIdProvider& device, IDisposer& disposer))
      : network_(network), device_(device), disposer_(disposer) {}

  std::string Id() const override;
  const AttributionDispatcher& Callbacks() const override { return callbacks_; }
  void Start(const Setup& setup) override;
  void SendEvent(const std::string& name, const AnalyticsContext& parameters) override;
  void ValidateAndSendPurchase(const Receipt& receipt, const AnalyticsContext& parameters) override;
  void RequestAdvertisingId(IDisposer& owner, Callback<void(const std::string&, bool)> answer) override;

  std::deque<StandInEvent> Events;

 private:
  std::string ReadId() const;

  StandInNetwork& network_;
  IDeviceIdProvider& device_;
  IDisposer& disposer_;
  AttributionDispatcher callbacks_;
  // Made from the device's id, which lives in the preferences. Every event asks for it.
  KeptFromPreferences<std::string> id_{[this] { return ReadId(); }};
};

struct StandInAppAnalytics final : Implements<IAppAnalyticsSdk> {
  void SetUserId(const std::string& id) override { UserId = id; }
  void SetSessionTimeout(TimeSpan timeout) override { SessionTimeout = timeout; }
  void SetUserProperty(const std::string& name, const std::string& value) override { Properties.Set(name, value); }
  void SendEvent(const std::string& name, const AnalyticsContext& parameters) override;

  std::string UserId;
  TimeSpan SessionTimeout;
  AnalyticsContext Properties;
  std::deque<StandInEvent> Events;
};

struct StandInCrashReporter final : ICrashReporter {
  void Log(const std::string& message) override;
  void RecordException(const std::string& message) override;
  void SetKeyValue(const std::string& key, const std::string& value) override { Keys.Set(key, value); }
  void SetUserIdentifier(const std::string& id) override { UserId = id; }

  std::deque<std::string> Breadcrumbs;
  std::deque<std::string> Exceptions;
  AnalyticsContext Keys;
  std::string UserId;
};

}  // namespace lw
