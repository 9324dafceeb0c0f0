/*
 * Drives one ad unit through load, show and reload, and asks for the permission to track. Network
 * events carry the adapter forward: Initialized leads to a load, Loaded raises isReadyRx_, and
 * Hidden or DisplayFailed publishes the close and loads the next video. resultHandler_ holds the
 * caller of the current show until Report takes it, and pendingLoad_ holds either the wait for a
 * connection or the delay of a retry.
 */
#include "ads/mediation_adapter.h"

#include <utility>

#include "ads/ad_network.h"
#include "backend/connections/connectivity.h"
#include "engine/core/process_wide.h"
#include "framework/events/dispatcher.h"
#include "framework/lifetime/disposer.h"
#include "framework/platform/application_services.h"
#include "framework/platform/request_tracking.h"
#include "utility/logging/logger.h"
#include "utility/preferences/player_prefs.h"

namespace lw {

const std::string& MediationConfig::RewardedAdUnitId() const {
  return Platform::Get().Kind == PlatformKind::Ios ? RewardedAdUnitIdIos : RewardedAdUnitIdAndroid;
}

const std::vector<MediationConfig::AdUnitConfig>& MediationConfig::TestRewardedAdUnitConfigs() const {
  return Platform::Get().Kind == PlatformKind::Ios ? TestAdUnitConfigsIos : TestAdUnitConfigsAndroid;
}

MediationRewardedVideoAdapter::Switches& MediationRewardedVideoAdapter::Cheats() {
  return ProcessWide<Switches>();
}

MediationRewardedVideoAdapter::MediationRewardedVideoAdapter(ICustomLifecycle& lifecycle, IAdNetwork& network,
                                                             const MediationConfig& config,
                                                             IConnectionService& connection, IPlayerPrefs& preferences,
                                                             IDeviceIdProvider& device, IDispatcher& dispatcher,
                                                             ILogger& logger)
    : lifecycle_(lifecycle),
      network_(network),
      config_(config),
      connection_(connection),
      preferences_(preferences),
      device_(device),
      dispatcher_(dispatcher),
      logger_(logger) {
  // A reset of the lifecycle also cancels a waiting load or retry, whose callbacks use this
  // adapter.
  lifecycle_.Add(Disposable::Of(pendingLoad_));
}

void MediationRewardedVideoAdapter::Initialize() {
  // The subscription comes first, so that an Initialized event raised during Initialize is not
  // missed. A network that is already initialized goes straight to loading.
  network_.Events().Subscribe(lifecycle_, [this](const AdNetworkEvent& event) { OnNetworkEvent(event); });
  // Readiness is asked again after a pause, since isReadyRx_ otherwise changes only when a video
  // loads or is shown.
  dispatcher_.OnApplicationPauseLeave().Subscribe(lifecycle_, [this] { isReadyRx_.Set(IsReady()); });
  if (network_.IsInitialized()) {
    Load();
  } else {
    network_.Initialize(config_.SdkKey, device_.AnalyticsDeviceId());
  }
}

bool MediationRewardedVideoAdapter::IsReady() const {
  // The unit is empty until the first load has found a connection.
  return !adUnitOfLoadingAd_.empty() && network_.IsRewardedAdReady(adUnitOfLoadingAd_);
}

void MediationRewardedVideoAdapter::ShowRewardVideo(RewardedVideoType type, VideoResultHandler handler) {
  if (!IsReady()) {
    logger_.Error("Mediation: Trying to show video when it's not ready!");
    return handler(RewardedVideoResult::Failed);
  }
  // The handler is stored before the network is called, so that an event raised inside the call
  // already finds it.
  resultHandler_ = std::move(handler);
  isReadyRx_.Set(false);
  network_.ShowRewardedAd(adUnitOfLoadingAd_, Format("{0}", type));
}

void MediationRewardedVideoAdapter::OnRewardVideoTimeOut() {
  logger_.Error("Mediation: Rewarded ad has timed out.");
  // This empties the handler, so a reward or a close that still arrives for this show has nobody
  // to report to.
  Report(RewardedVideoResult::Failed);
  Load();
}

void MediationRewardedVideoAdapter::OnNetworkEvent(const AdNetworkEvent& event) {
  switch (event.What) {
    case AdNetworkEvent::Kind::Initialized:
      network_.SetHasUserConsent(preferences_.GdprConsentProvided.Get());
      return Load();
    case AdNetworkEvent::Kind::Loaded:
      if (std::exchange(isFailingToLoad_, false)) logger_.Info("Mediation: a rewarded ad has loaded again");
      return isReadyRx_.Set(true);
    case AdNetworkEvent::Kind::LoadFailed:
      // A network without videos fails every retry alike: the first failure of a row tells it.
      if (!std::exchange(isFailingToLoad_, true)) {
        logger_.Error("Mediation: Rewarded ad failed to load. Error code: {0}; it is tried again every {1} s",
                      event.ErrorCode, config_.RetryInterval);
      }
      // The retry goes through Load and its connection check, so one that falls due offline waits
      // for the connection.
      After(pendingLoad_, config_.RetryInterval, [this] { Load(); });
      return;
    case AdNetworkEvent::Kind::Displayed: return videoOpened_.OnNext({});
    case AdNetworkEvent::Kind::DisplayFailed:
      logger_.Error("Mediation: Rewarded ad failed to display. Error code: {0}", event.ErrorCode);
      Report(RewardedVideoResult::Failed);
      videoClosed_.OnNext({});
      return Load();
    case AdNetworkEvent::Kind::RewardReceived: return Report(RewardedVideoResult::Finished);
    case AdNetworkEvent::Kind::Hidden:
      // After a reward the handler is gone and this does nothing. It reaches the caller only when
      // no result came before, so the reward has to arrive ahead of Hidden.
      Report(RewardedVideoResult::Skipped);
      videoClosed_.OnNext({});
      return Load();
  }
}

void MediationRewardedVideoAdapter::Load() {
  // First ends the wait after one connection, so a later reconnect does not load again.
  connection_.IsConnected().IfTrue().First().Subscribe(pendingLoad_, [this] {
    // The unit is fixed here and reused by IsReady and the show, so a changed cheat counts from
    // the next load.
    adUnitOfLoadingAd_ = Cheats().CheatForceTestAdUnit ? Cheats().CheatAdUnitId : config_.RewardedAdUnitId();
    network_.LoadRewardedAd(adUnitOfLoadingAd_);
  });
}

void MediationRewardedVideoAdapter::Report(RewardedVideoResult result) {
  // Taking the handler out before calling it lets it start another show without losing the new
  // handler.
  if (const VideoResultHandler handler = std::exchange(resultHandler_, {})) handler(result);
}

void PersonalizedAdsController::Initialize() {
  Preference<std::string> shouldAsk("ShowPersonalizedAdsPanel", "true");
  if (shouldAsk.Get() == "false" || platform_.IsAndroid()) return;
  // The flag is set before the request, so a game that ends while the player is being asked does
  // not ask again.
  shouldAsk.Set("false");
  // The system keeps the answer; a request that fails is not repeated.
  service_.RequestTracking().Handle(disposer_, [] {});
}

}  // namespace lw
