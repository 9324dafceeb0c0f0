#pragma once

#include <string>
#include <vector>

#include "ads/video_adapter.h"
#include "engine/json/fields.h"

namespace lw {

class IAdNetwork;
class IConnectionService;
class IDeviceIdProvider;
class IDispatcher;
class ILogger;
class IPlayerPrefs;
class IRequestTrackingService;
class IRuntimePlatformService;
struct AdNetworkEvent;

// content/config/mediation.json.
struct MediationConfig {
  struct AdUnitConfig {
    std::string Name;
    std::string RewardedAdUnitId;
    LW_FIELDS(Name, RewardedAdUnitId)
  };

  // Those of iOS on an iPhone, and of Android everywhere else.
  const std::string& RewardedAdUnitId() const;
  const std::vector<AdUnitConfig>& TestRewardedAdUnitConfigs() const;

  std::string SdkKey;
  std::string RewardedAdUnitIdAndroid;
  std::string RewardedAdUnitIdIos;
  std::vector<AdUnitConfig> TestAdUnitConfigsAndroid;
  std::vector<AdUnitConfig> TestAdUnitConfigsIos;
  int RetryInterval = 0;  // seconds

  LW_FIELDS(SdkKey, RewardedAdUnitIdAndroid, RewardedAdUnitIdIos, TestAdUnitConfigsAndroid, TestAdUnitConfigsIos,
            RetryInterval)
};

// Keeps one of the ad network's videos loaded: it waits for a connection, retries a failed load without limit, and
// loads the next video after every show.
class MediationRewardedVideoAdapter final : public IRewardedVideoAdapter {
 public:
  struct Switches {
    bool CheatForceTestAdUnit = false;
    std::string CheatAdUnitId;
  };
  static Switches& Cheats();

  LW_INJECT(MediationRewardedVideoAdapter(ICustomLifecycle& lifecycle, IAdNetwork& network,
                                          const MediationConfig& config, IConnectionService& connection,
                                          IPlayerPrefs& preferences, IDeviceIdProvider& device, IDispatcher& dispatcher,
                                          ILogger& logger));

  AdProvider Provider() const override { return AdProvider::Mediation; }
  void Initialize() override;
  bool IsReady() const override;
  ReadOnlyProperty<bool> IsReadyRx() const override { return isReadyRx_; }
  void ShowRewardVideo(RewardedVideoType type, VideoResultHandler handler) override;
  Observable<Unit> VideoOpened() const override { return videoOpened_; }
  Observable<Unit> VideoClosed() const override { return videoClosed_; }
  void OnRewardVideoTimeOut() override;

 private:
  void OnNetworkEvent(const AdNetworkEvent& event);
  void Load();
  // Only the first result of a show is passed on.
  void Report(RewardedVideoResult result);

  ICustomLifecycle& lifecycle_;
  IAdNetwork& network_;
  const MediationConfig& config_;
  IConnectionService& connection_;
  IPlayerPrefs& preferences_;
  IDeviceIdProvider& device_;
  IDispatcher& dispatcher_;
  ILogger& logger_;

  std::string adUnitOfLoadingAd_;
  SerialDisposable pendingLoad_;
  bool isFailingToLoad_ = false;
  VideoResultHandler resultHandler_;
  ReactiveProperty<bool> isReadyRx_;
  Subject<> videoOpened_;
  Subject<> videoClosed_;
};

// Asks for the permission to track, once per installation and never on Android.
class PersonalizedAdsController final : public Implements<IInitializable> {
 public:
  LW_INJECT(PersonalizedAdsController(IRequestTrackingService& service, IRuntimePlatformService& platform,
                                      IDisposer& disposer))
      : service_(service), platform_(platform), disposer_(disposer) {}

  void Initialize() override;

 private:
  IRequestTrackingService& service_;
  IRuntimePlatformService& platform_;
  IDisposer& disposer_;
};

}  // namespace lw
