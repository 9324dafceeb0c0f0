/*
 * Turns game events, purchase reports and ad results into marketing events for the attribution
 * service, app analytics and the data platform. The constructor makes all the subscriptions, and
 * the first connection then starts attribution. Most marketing events pass through Track, which
 * asks the configuration and the stored list of sent types whether an event may still go out.
 * One-time events meant for attribution wait in memory until that service starts. Purchases take a
 * path of their own, where a receipt must be accepted before app analytics and the special
 * purchase events follow.
 */
#include "analytics/events/analytics_service.h"

#include <algorithm>

#include "ads/video_events.h"
#include "analytics/data_platform/data_platform_sdk.h"
#include "analytics/events/analytics_moments.h"
#include "backend/connections/connectivity.h"
#include "backend/connections/player_data.h"
#include "domain/mine_identifier.h"
#include "framework/events/event_bus.h"
#include "items/items_events.h"
#include "map/model/map_events.h"
#include "mine/production/tier/tier_events.h"
#include "savegame/model/player_data_savegame_manager.h"
#include "utility/preferences/player_prefs.h"
#include "utility/reactive/reactive_extensions.h"

namespace lw {
namespace {

struct AdWatchedPayload {
  static constexpr auto EventName = DataPlatformEventName::AdWatched;

  bool Success = false;
  std::string ReasonForAd;
  LW_FIELDS(Success, ReasonForAd)
};

struct AttributionPayload {
  static constexpr auto EventName = DataPlatformEventName::Attribution;

  std::string AttributionData;
  LW_FIELDS(AttributionData)
};

struct IapPurchaseSucceededPayload {
  static constexpr auto EventName = DataPlatformEventName::IapPurchaseSucceeded;

  std::string Type;
  std::string ItemStoreId;
  std::string TransactionId;
  double LocalPrice = 0;
  std::string CurrencyCode;
  std::optional<int> OfferId;
  std::string OfferName;
  LW_FIELDS(Type, ItemStoreId, TransactionId, LocalPrice, CurrencyCode, OfferId, OfferName)
};

// Has no members, as the event name says it all.
struct IapPurchaseCancelledPayload {
  static constexpr auto EventName = DataPlatformEventName::IapPurchaseCancelled;
};

// Only the first normal mine of Ice, Fire or Dawn marks a continent. Everything else, including
// the first mine of another continent, falls through to the gold mine check and otherwise gives
// nothing.
std::optional<AnalyticsEventType> TypeOfMineUnlock(const IMineIdentifierData& mines, int mineId) {
  if (mines.IsNormalMine(mineId) && mines.IsFirstMineOfContinent(mineId)) {
    const ContinentType continent = mines.GetContinentType(mineId);
    if (continent == ContinentType::Ice) return AnalyticsEventType::IceContinentUnlocked;
    if (continent == ContinentType::Fire) return AnalyticsEventType::FireContinentUnlocked;
    if (continent == ContinentType::Dawn) return AnalyticsEventType::DawnContinentUnlocked;
  }
  return mines.IsGoldMine(mineId) ? std::optional(AnalyticsEventType::GoldMineUnlocked) : std::nullopt;
}

}  // namespace

void AnalyticsBus::Publish(const std::string& eventName, Json payload) {
  if (eventName.empty()) logger_.Critical("The event name is empty for payload: {0}", payload.ToString());
  sdk_.Publish(eventName, std::move(payload));
}

AnalyticsService::AnalyticsService(const AnalyticsConfig& config, IAnalyticsBus& analytics,
                                   IAppAnalyticsService& appAnalytics, IAttributionSdk& attributionSdk,
                                   Factory<AttributionAnalyticsProvider()> providers, IAdvertisingIdSource& advertising,
                                   IConnectionProvider& connection, IBackendIdProvider* login, IToolingBackend& tooling,
                                   IMineIdentifierData& mines, AnalyticsMoments& moments, IPlayerPrefs& prefs,
                                   IEventBus& bus, IDisposer& disposer)
    : config_(config),
      analytics_(analytics),
      appAnalytics_(appAnalytics),
      callbacks_(attributionSdk.Callbacks()),
      prefs_(prefs),
      disposer_(disposer) {
  // Ties a receipt still being waited for to the disposer, so its callbacks and timer do not
  // outlast the service's other subscriptions.
  disposer.Add(Disposable::Of(receipt_));
  SubscribeToVideos(bus);
  SubscribeToGifts(bus);
  // Must come before the connection subscription below, which starts attribution, so that no
  // conversion data passes unheard.
  SubscribeToInstallAttribution();
  SubscribeToProgress(bus, mines, moments);

  // First() lets this run once: a later reconnection neither creates a second provider nor asks
  // for the advertising id again.
  connection.IsConnected().IfTrue().First().Subscribe(disposer, [this, providers, &advertising, &tooling] {
    StartAttribution(providers.Create());
    advertising.RequestAdvertisingId(disposer_, [this, &tooling](const std::string& id, bool trackingEnabled) {
      // Without an id or the player's consent to tracking, nothing is sent to the backend and the
      // stored id stays as it was.
      if (id.empty() || !trackingEnabled) return;
      // The backend hears of it at the next login; whatever it answers changes nothing here.
      tooling.SetAdId(id).Subscribe(
          disposer_, [] {}, [](const Failure&) {});
      prefs_.AdvertisingId.Set(id);
    });
  });
  // The login may be null, and then the crash reporter is given no user id from here.
  if (login) SubscribeIfPresent(disposer, login->CurrentBackendId(), &CrashReporterWrapper::SetUserIdentifier);
}

void AnalyticsService::SubscribeToProgress(IEventBus& bus, const IMineIdentifierData& mines,
                                           AnalyticsMoments& moments) {
  moments.Follow([this](AnalyticsEventType type) { Track(type); });
  bus.OnEvent<SuperMineOpenedEvent>().Subscribe(disposer_, [this] { Track(AnalyticsEventType::MainlandUnlocked); });
  bus.OnEvent<MineUnlockedEvent>().Subscribe(disposer_, [this, &mines](const MineUnlockedEvent& event) {
    if (const auto type = TypeOfMineUnlock(mines, event.MineId)) Track(*type);
  });
  bus.OnEvent<CorridorUnlockEvent>().Subscribe(disposer_, [this, &mines](const CorridorUnlockEvent& event) {
    // Shafts count only in coal mines that have not been prestiged. The tier is matched exactly,
    // so tier 5 is reported and tier 6 is not.
    if (!mines.IsCoalMine(event.Mine) || event.Prestige > 0) return;
    if (event.Tier == 5) Track(AnalyticsEventType::ReachedCoalShaft5);
    if (event.Tier == 10) Track(AnalyticsEventType::ReachedCoalShaft10);
    if (event.Tier == 20) Track(AnalyticsEventType::ReachedCoalShaft20);
  });
}

void AnalyticsService::SubscribeToGifts(IEventBus& bus) {
  bus.OnEvent<TargetedGiftsImpressionEvent>().Subscribe(disposer_, [this](const TargetedGiftsImpressionEvent& gifts) {
    // The gift's own key and value pairs travel along as metadata, which Track gives to the
    // attribution service but not to app analytics.
    AnalyticsContext metadata;
    for (const auto& [key, value] : gifts.Metadata) metadata.Set(key, value);
    Track(gifts.IsRedeemed ? AnalyticsEventType::ItemTicketRedeemed : AnalyticsEventType::ItemTicketImpression,
          metadata);
  });
  bus.OnEvent<PlayerChurnedRewardCollectedEvent>().Subscribe(
      disposer_, [this] { Track(AnalyticsEventType::PlayerChurnedRewardCollected); });
}

void AnalyticsService::SubscribeToVideos(IEventBus& bus) {
  bus.OnEvent<EndPlayingVideoEvent>().Subscribe(disposer_, [this](const EndPlayingVideoEvent& video) {
    const bool finished = video.Result == RewardedVideoResult::Finished;
    // The marketing event needs a finished video and a started attribution service, so one watched
    // before the first connection is not tracked or queued. The data platform hears of every ended
    // video, with Success telling the two outcomes apart.
    if (finished && attribution_) Track(AnalyticsEventType::AdWatched);
    analytics_.Publish(AdWatchedPayload{finished, EnumName(video.Type)});
  });
  bus.OnEvent<EndPlayingFallbackAdEvent>().Subscribe(disposer_, [this] {
    // A fallback ad carries no result, so its end counts as a success. It goes to the data
    // platform alone.
    analytics_.Publish(AdWatchedPayload{true, "FallbackAd"});
  });
}

void AnalyticsService::SubscribeToInstallAttribution() {
  // Once the flag is stored, later runs do not even subscribe. It is set after publishing, so an
  // exception from Publish leaves the next run free to try again.
  if (prefs_.AnalyticsInstallationEventSent.Get()) return;
  callbacks_.OnConversionDataSuccess.Subscribe(disposer_, [this](const std::string& data) {
    analytics_.Publish(AttributionPayload{data});
    prefs_.AnalyticsInstallationEventSent.Set(true);
  });
}

void AnalyticsService::StartAttribution(AttributionAnalyticsProvider& provider) {
  attribution_ = &provider;
  // The exchange empties the queue before the loop, and each type is recorded only after the
  // provider has taken it. App analytics is not told again, because Track told it when the event
  // happened.
  for (const auto& [type, metadata] : std::exchange(awaitingAttribution_, {})) {
    provider.TrackEvent(type, metadata);
    RecordAsSent(type);
  }
}

void AnalyticsService::Track(AnalyticsEventType type, const std::optional<AnalyticsContext>& metadata) {
  // Comes first because it also throws for a type configured twice, before any service has heard
  // of the event.
  if (!MayBeSent(type)) return;
  if (attribution_) attribution_->TrackEvent(type, metadata);
  appAnalytics_.SendEvent(type, {});

  const AnalyticsEventConfig row = config_.For(type);
  // Example: a SendOnce event for attribution happens offline. It is queued and not recorded, a
  // second Track is stopped by MayBeSent, and StartAttribution later delivers and records it. The
  // queue is not stored, so if the run ends first, the next run may send the event again.
  if (!attribution_ && row.SendOnce && row.SendToAttribution) {
    awaitingAttribution_.Set(type, metadata);
  } else {
    RecordAsSent(type);
  }
}

bool AnalyticsService::MayBeSent(AnalyticsEventType type) const {
  if (!config_.For(type).SendOnce) return true;
  // Both places must be checked: a waiting type is not yet in the preferences, and a recorded one
  // is no longer waiting. The preferences hold enumerator numbers, so renumbering the enum would
  // change which events count as sent.
  return !awaitingAttribution_.Contains(type) &&
         std::ranges::count(prefs_.SentAnalyticsEvents.Get(), static_cast<int>(type)) == 0;
}

void AnalyticsService::RecordAsSent(AnalyticsEventType type) {
  std::vector<int> sent = prefs_.SentAnalyticsEvents.Get();
  // Keeps each number in the list once. Repeatable types are recorded too, which does not hold
  // them back, since MayBeSent reads the list only for SendOnce rows.
  if (std::ranges::count(sent, static_cast<int>(type)) > 0) return;
  sent.push_back(static_cast<int>(type));
  prefs_.SentAnalyticsEvents.Set(sent);
}

void AnalyticsService::ReportPurchase(const PurchaseReport& purchase) {
  // Before attribution has started there is no receipt check, and so no app analytics or special
  // purchase event. The data platform is told either way.
  if (attribution_) HandOverReceipt(purchase);
  // The offer id loses its sign: a ProductId of -12 is sent as 12.
  analytics_.Publish(IapPurchaseSucceededPayload{EnumName(purchase.Type), purchase.StoreId, purchase.TransactionId,
                                                 purchase.LocalPrice, purchase.CurrencyCode,
                                                 std::abs(purchase.ProductId), purchase.OfferName});
}

void AnalyticsService::ReportFailedPurchase(bool cancelledByUser) {
  // Any failure is tracked as CancelledPurchase, but the data platform is told only when the user
  // cancelled.
  Track(AnalyticsEventType::CancelledPurchase);
  if (cancelledByUser) analytics_.Publish(IapPurchaseCancelledPayload{});
}

void AnalyticsService::HandOverReceipt(const PurchaseReport& purchase) {
  constexpr double TimeoutSeconds = 10;
  // One receipt is awaited at a time: a new purchase ends the wait for the one before it.
  receipt_.Clear();
  // Subscribed before the purchase is handed over, so an answer given during that call is heard.
  // The purchase is captured by copy because the answer may come after the caller's object is
  // gone.
  callbacks_.DidFinishValidateReceipt.Subscribe(receipt_, [this, purchase] { OnReceiptTaken(purchase); });
  // An error or the timeout, whichever is first, ends the wait. An answer after 4 seconds is still
  // taken; one after 12 finds no subscription.
  MergeAsUnit(callbacks_.DidFinishValidateReceiptWithError, Timer(TimeoutSeconds)).Subscribe(receipt_, [this] {
    receipt_.Clear();
  });
  try {
    attribution_->TrackInAppPurchase(purchase);
  } catch (const std::exception&) {
    // The purchase itself stands, whatever the attribution service makes of it.
    receipt_.Clear();
  }
}

void AnalyticsService::OnReceiptTaken(const PurchaseReport& purchase) {
  appAnalytics_.SendEvent(AnalyticsEventType::Purchase, purchase.Parameters());
  for (const AnalyticsEventType type : purchase.AdditionalEvents) {
    if (!MayBeSent(type)) continue;
    // The pointer is set here, since a receipt is awaited only after attribution has started and
    // nothing resets it.
    attribution_->TrackSpecialPurchase(type, purchase);
    RecordAsSent(type);
  }
  // Comes last because the purchase is the copy held by the subscription that this drops. It also
  // stops the timer and keeps a further callback from counting the purchase twice.
  receipt_.Clear();
}

}  // namespace lw
