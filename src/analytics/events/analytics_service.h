#pragma once

#include "analytics/analytics_bus.h"
#include "analytics/events/facades.h"

namespace lw {

class AnalyticsMoments;
class IBackendIdProvider;
class IToolingBackend;
class IConnectionProvider;
class IDataPlatformSdk;
class IEventBus;
class IMineIdentifierData;
class IPlayerPrefs;

class AnalyticsBus final : public Implements<IAnalyticsBus> {
 public:
  LW_INJECT(AnalyticsBus(IDataPlatformSdk& sdk, ILogger& logger)) : sdk_(sdk), logger_(logger) {}

  // An event without a name is logged as critical, and published all the same.
  void Publish(const std::string& eventName, Json payload) override;

 private:
  IDataPlatformSdk& sdk_;
  ILogger& logger_;
};

// An offer has been shown.
struct IapImpressionPayload {
  static constexpr auto EventName = DataPlatformEventName::IapImpression;

  std::string Type;
  std::string ImpressionType;
  std::string ItemStoreId;
  double LocalPrice = 0;
  std::string CurrencyCode;
  LW_FIELDS(Type, ImpressionType, ItemStoreId, LocalPrice, CurrencyCode)
};

// Routes the few marketing events to the attribution service, app analytics and the data platform, as the configuration
// allows. The attribution service is started at the first connection.
class AnalyticsService {
 public:
  LW_INJECT(AnalyticsService(const AnalyticsConfig& config, IAnalyticsBus& analytics,
                             IAppAnalyticsService& appAnalytics, IAttributionSdk& attributionSdk,
                             Factory<AttributionAnalyticsProvider()> providers, IAdvertisingIdSource& advertising,
                             IConnectionProvider& connection, IBackendIdProvider* login, IToolingBackend& tooling,
                             IMineIdentifierData& mines, AnalyticsMoments& moments, IPlayerPrefs& prefs, IEventBus& bus,
                             IDisposer& disposer));

  // The metadata is for the attribution service alone. An event that is to be sent once on this device waits for that
  // service, and counts as sent only when it has it.
  void Track(AnalyticsEventType type, const std::optional<AnalyticsContext>& metadata = {});

  // App analytics hears of a purchase only if the attribution service takes its receipt within ten seconds.
  void ReportPurchase(const PurchaseReport& purchase);
  void ReportFailedPurchase(bool cancelledByUser);

 private:
  void SubscribeToProgress(IEventBus& bus, const IMineIdentifierData& mines, AnalyticsMoments& moments);
  void SubscribeToVideos(IEventBus& bus);
  void SubscribeToGifts(IEventBus& bus);
  void SubscribeToInstallAttribution();
  void StartAttribution(AttributionAnalyticsProvider& provider);
  void HandOverReceipt(const PurchaseReport& purchase);
  void OnReceiptTaken(const PurchaseReport& purchase);
  bool MayBeSent(AnalyticsEventType type) const;
  void RecordAsSent(AnalyticsEventType type);

  const AnalyticsConfig& config_;
  IAnalyticsBus& analytics_;
  IAppAnalyticsService& appAnalytics_;
  const AttributionDispatcher& callbacks_;
  IPlayerPrefs& prefs_;
  IDisposer& disposer_;
  AttributionAnalyticsProvider* attribution_ = nullptr;
  OrderedMap<AnalyticsEventType, std::optional<AnalyticsContext>> awaitingAttribution_;
  CompositeDisposable receipt_;
};

}  // namespace lw
