#pragma once

#include "analytics/events/analytics_config.h"
#include "analytics/events/outside_services.h"
#include "domain/offer_types.h"
#include "engine/container/inject.h"
#include "utility/logging/crash_reporter.h"

// What leaves the device for the outside services, and in which form. Every event says "for_testing": "True" unless the
// build talks to the production backend.
namespace lw {

class IBuildInfoProvider;
class IDeviceIdProvider;
class ILogger;

// A purchase that the store has completed.
struct PurchaseReport {
  // The price less the store's share, with two decimals and a point.
  std::string Revenue() const;
  // In the attribution service's words.
  AnalyticsContext Parameters() const;

  IapType Type{};
  int ProductId = 0;
  std::string OfferName;
  std::string StoreId;
  double LocalPrice = 0;
  std::string CurrencyCode;
  std::string TransactionId;
  std::string Signature;
  std::string PayloadJson;
  // What buying this product also counts as.
  std::vector<AnalyticsEventType> AdditionalEvents;
};

// Making one starts the attribution service.
class AttributionAnalyticsProvider {
 public:
  LW_INJECT(AttributionAnalyticsProvider(IAttributionSdk& sdk, const AnalyticsConfig& config, IBuildInfoProvider& build,
                                         IDeviceIdProvider& device));

  // Only what the configuration lets through. Without metadata the event just says that it succeeded.
  void TrackEvent(AnalyticsEventType type, const std::optional<AnalyticsContext>& metadata);
  void TrackSpecialPurchase(AnalyticsEventType type, const PurchaseReport& purchase);
  // The service answers through its receipt callbacks.
  void TrackInAppPurchase(const PurchaseReport& purchase);

 private:
  IAttributionSdk& sdk_;
  const AnalyticsConfig& config_;
  IBuildInfoProvider& build_;
};

// Holds names and values to the app-analytics service's rules. What breaks one is logged as critical, and replaced.
class AppAnalyticsEventSanitizer {
 public:
  LW_INJECT(AppAnalyticsEventSanitizer(ILogger& logger)) : logger_(logger) {}

  // A letter, then letters, digits and underscores: 40 for a property, 32 for an event.
  std::string SanitizePropertyName(const std::string& name) const;
  std::string SanitizeEventName(const std::string& name) const;
  // From 1 to 100 characters.
  std::string SanitizePropertyValue(const std::string& value) const;
  // At most 25 entries, whose names also avoid the reserved prefixes.
  AnalyticsContext SanitizePayload(const AnalyticsContext& payload) const;

 private:
  std::string NameIf(bool isValid, const std::string& name, const char* kind) const;

  ILogger& logger_;
};

class IAppAnalyticsService {
 public:
  virtual ~IAppAnalyticsService() = default;

  virtual void SetUserProperty(const std::string& name, const std::string& value) = 0;
  // Only what the configuration lets through.
  virtual void SendEvent(AnalyticsEventType type, const AnalyticsContext& payload) = 0;
};

// For the developer tools.
class ICheatAppAnalyticsService {
 public:
  virtual ~ICheatAppAnalyticsService() = default;
  virtual void SendCheatEvent(const std::string& name, const AnalyticsContext& payload) = 0;
};

// The service exists on phones only. Without it, events are checked and then dropped.
class AppAnalyticsService final : public Implements<IAppAnalyticsService, ICheatAppAnalyticsService> {
 public:
  LW_INJECT(AppAnalyticsService(IAppAnalyticsSdk* sdk, AppAnalyticsEventSanitizer& sanitizer, IBuildInfoProvider& build,
                                IDeviceIdProvider& device, const AnalyticsConfig& config));

  void SetUserProperty(const std::string& name, const std::string& value) override;
  void SendEvent(AnalyticsEventType type, const AnalyticsContext& payload) override;
  void SendCheatEvent(const std::string& name, const AnalyticsContext& payload) override { Send(name, payload); }

 private:
  void Send(const std::string& name, const AnalyticsContext& payload);

  IAppAnalyticsSdk* sdk_;
  AppAnalyticsEventSanitizer& sanitizer_;
  IBuildInfoProvider& build_;
  const AnalyticsConfig& config_;
};

// Keeps what a crash reporter throws from its caller. That goes to the console alone: the log would hand it back.
class CrashReporterBindingWrapper final : public ICrashReporter {
 public:
  explicit CrashReporterBindingWrapper(std::shared_ptr<ICrashReporter> reporter) : reporter_(std::move(reporter)) {}

  void Log(const std::string& message) override;
  void RecordException(const std::string& message) override;
  void SetKeyValue(const std::string& key, const std::string& value) override;
  void SetUserIdentifier(const std::string& id) override;

 private:
  std::shared_ptr<ICrashReporter> reporter_;
};

// Puts the reporter into use, guarded. On a phone it also gets the log.
void InstallCrashReporter(std::shared_ptr<ICrashReporter> reporter);

}  // namespace lw
