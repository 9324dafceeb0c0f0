#pragma once

#include "ads/rewarded_video.h"
#include "engine/container/inject.h"
#include "engine/json/fields.h"
#include "engine/reactive/subject.h"
#include "utility/logging/logger.h"

namespace lw {

class IConnectionService;
class ICustomLifecycle;
class IDispatcher;
class IEventBus;
class IGameStateProvider;
class INoAdsPersistence;
class IRewardedVideoAdapter;
class IRewardedVideoAdapterFactory;

// content/config/rewarded_video.json.
struct RewardedVideoServiceConfig {
  // How long a show may take to open, and how many seconds of Refreshing turn into Failed.
  int ShowVideoTimeoutSeconds = 0;
  int TimeoutUntilFallbackAd = 0;
  LW_FIELDS(ShowVideoTimeoutSeconds, TimeoutUntilFallbackAd)
};

// Drives one adapter. The music is silent from the start of a show until it ends, whichever way it does.
class RewardedVideoService final : public Implements<IRewardedVideoService, IInitializable> {
 public:
  LW_INJECT(RewardedVideoService(const RewardedVideoServiceConfig& config, IRewardedVideoAdapterFactory& adapters,
                                 INoAdsPersistence& noAds, IConnectionService& connection,
                                 IGameStateProvider& gameState, IEventBus& bus, IDispatcher& dispatcher,
                                 IDisposer& disposer));

  void Initialize() override;

  ReadOnlyProperty<bool> IsAdReady() const override { return isAdReady_; }
  ReadOnlyProperty<RewardedVideoState> VideoState() const override { return videoState_; }
  void ShowRewardedVideo(RewardedVideoType type, VideoResultHandler handler) override;
  Observable<RewardedVideoResult> VideoRewardResult() const override { return videoResult_; }

 private:
  void DropAdapter();
  void UseAdapter(bool useDummy);
  void OnReadiness(RewardedVideoState state);
  void AwaitOpening(RewardedVideoType type);
  void OnShowTimeOut(RewardedVideoType type);
  void EndShow();
  // Ends a show that will have no result, if one is running.
  void AbandonShow();

  const RewardedVideoServiceConfig& config_;
  IRewardedVideoAdapterFactory& adapters_;
  INoAdsPersistence& noAds_;
  IConnectionService& connection_;
  IGameStateProvider& gameState_;
  IEventBus& bus_;
  IDispatcher& dispatcher_;
  IDisposer& disposer_;
  Logger logger_{"Ads"};

  ICustomLifecycle& adapterLifecycle_;
  ICustomLifecycle& fallbackWait_;
  // Holds the time-out of the running show, and its right to report.
  ICustomLifecycle& show_;
  IRewardedVideoAdapter* adapter_ = nullptr;

  ReactiveProperty<RewardedVideoState> videoState_;
  ReadOnlyProperty<bool> isAdReady_;
  ReactiveProperty<bool> videoPlaying_;
  Subject<RewardedVideoResult> videoResult_;
};

class AdModel final : public Implements<IAdModel> {
 public:
  LW_INJECT(AdModel(IRewardedVideoService& videos, INoAdsPersistence& noAds, IEventBus& bus, ILogger& logger))
      : videos_(videos), noAds_(noAds), bus_(bus), logger_(logger) {}

  ReadOnlyProperty<bool> VideoIsReady() const override { return videos_.IsAdReady(); }
  Promise<RewardedVideoResult> ShowVideo(RewardedVideoType type, bool shouldShowVideo,
                                         const Action& onShowVideo) override;

 private:
  IRewardedVideoService& videos_;
  INoAdsPersistence& noAds_;
  IEventBus& bus_;
  ILogger& logger_;
};

}  // namespace lw
