/*
 * Keeps one ad adapter at a time and turns its readiness and the connection into the state that
 * buttons follow. A show lives on show_: it is muted and timed, then ends by a result, a time-out
 * or an abandonment, which all pass through EndShow. AdModel wraps the service in a promise and
 * answers by itself when no video is needed. Until Initialize has run there is no adapter, and a
 * show is answered with Failed.
 */
#include "ads/video_service.h"

#include "ads/ads_persistence.h"
#include "ads/video_adapter.h"
#include "backend/connections/connectivity.h"
#include "framework/events/dispatcher.h"
#include "framework/events/event_bus.h"
#include "framework/lifetime/disposer.h"
#include "framework/scenes/game_state.h"
#include "ui/audio/sound_service.h"

namespace lw {

RewardedVideoService::RewardedVideoService(const RewardedVideoServiceConfig& config,
                                           IRewardedVideoAdapterFactory& adapters, INoAdsPersistence& noAds,
                                           IConnectionService& connection, IGameStateProvider& gameState,
                                           IEventBus& bus, IDispatcher& dispatcher, IDisposer& disposer)
    : config_(config),
      adapters_(adapters),
      noAds_(noAds),
      connection_(connection),
      gameState_(gameState),
      bus_(bus),
      dispatcher_(dispatcher),
      disposer_(disposer),
      adapterLifecycle_(CustomLifecycle::Create(disposer)),
      fallbackWait_(CustomLifecycle::Create(disposer)),
      show_(CustomLifecycle::Create(disposer)),
      isAdReady_(videoState_.Select([](RewardedVideoState state) { return state == RewardedVideoState::Ready; })
                     .ToReadOnlyProperty(disposer)) {
  // The mute sits in the static SoundService and would outlast this object, so a show cut off by
  // disposal must still be ended.
  disposer.OnDisposal([this] { AbandonShow(); });
}

void RewardedVideoService::Initialize() {
  noAds_.AreAdsDisabled().Subscribe(disposer_, [this](bool disabled) {
    if (!disabled) return UseAdapter(false);
    // Dropping comes first, as a live adapter's subscription could overwrite Ready. No adapter
    // stands behind this Ready: AdModel pays without calling ShowRewardedVideo.
    DropAdapter();
    videoState_.Set(RewardedVideoState::Ready);
  });
  bus_.OnEvent<ForceDummyAdProviderEvent>().Subscribe(
      disposer_, [this](const ForceDummyAdProviderEvent& event) { UseAdapter(event.Enabled); });
}

void RewardedVideoService::DropAdapter() {
  // This also ends the forwarding of VideoClosed, so for a running show AbandonShow publishes the
  // closing event itself.
  adapterLifecycle_.Reset();
  fallbackWait_.Reset();
  adapter_ = nullptr;
  AbandonShow();
}

void RewardedVideoService::UseAdapter(bool useDummy) {
  DropAdapter();
  adapter_ = &adapters_.CreateRewardedVideoAdapter(adapterLifecycle_, useDummy);
  adapter_->Initialize();
  adapter_->VideoClosed().Subscribe(adapterLifecycle_, [this] { bus_.Publish<VideoClosedEvent>(); });

  // A missing connection outranks a loaded video: ready but offline gives NoInternet.
  const auto stateOf = [](bool ready, bool connected) {
    if (!connected) return RewardedVideoState::NoInternet;
    return ready ? RewardedVideoState::Ready : RewardedVideoState::Refreshing;
  };
  CombineLatest(adapter_->IsReadyRx(), connection_.IsConnected(), stateOf)
      .Subscribe(adapterLifecycle_, [this](RewardedVideoState state) { OnReadiness(state); });
}

// Any change drops the earlier wait, so a Ready that comes in time keeps Failed from being set.
void RewardedVideoService::OnReadiness(RewardedVideoState state) {
  fallbackWait_.Reset();
  videoState_.Set(state);
  if (state != RewardedVideoState::Refreshing) return;

  // Only the time in which the player could be looking at a button counts.
  CombineLatest(gameState_.Initialized(), videoPlaying_, [](bool built, bool playing) { return built && !playing; })
      .IfTrue()
      .First()
      .SwitchMap([this] { return Timer(config_.TimeoutUntilFallbackAd); })
      .Subscribe(fallbackWait_, [this] { videoState_.Set(RewardedVideoState::Failed); });
}

void RewardedVideoService::ShowRewardedVideo(RewardedVideoType type, VideoResultHandler handler) {
  bus_.Publish<AdBoostShowVideoEvent>();
  if (!adapter_ || !adapter_->IsReady()) {
    const AdProvider provider = adapter_ ? adapter_->Provider() : AdProvider::Mediation;
    logger_.Error(InvalidOperationError(Format("{0} adapter is not ready", provider)),
                  "Attempted to show video for {0}, but {1} adapter is not ready", type, provider);
    // No show has begun, so neither EndPlayingVideoEvent nor VideoRewardResult follows. The
    // handler runs before this method returns.
    handler(RewardedVideoResult::Failed);
    return bus_.Publish<VideoClosedEvent>();
  }

  show_.Reset();
  AwaitOpening(type);
  // A game back from a pause with the video still unopened waits for it anew, or it would wait behind the loading
  // overlay for good.
  dispatcher_.OnApplicationPauseLeave().TakeUntil(adapter_->VideoOpened()).Subscribe(show_, [this, type] {
    AwaitOpening(type);
  });
  // The adapter gets the subject, not the handler: once show_ is reset, a late result reaches
  // nobody.
  const Subject<RewardedVideoResult> reported;
  reported.Subscribe(show_, [this, type, handler](RewardedVideoResult result) {
    // The caller hears first, while the game is still as the video left it: its reward comes before the music.
    videoPlaying_.Set(false);
    handler(result);
    EndShow();
    bus_.Publish(EndPlayingVideoEvent{result, type});
    videoResult_.OnNext(result);
  });

  // Muting and the flag precede the adapter call, because an adapter that reports at once runs
  // EndShow inside it; set afterwards, they would outlast the show.
  SoundService::MuteMusicWithoutSaving();
  videoPlaying_.Set(true);
  fallbackWait_.Reset();
  adapter_->ShowRewardVideo(type, [reported](RewardedVideoResult result) { reported.OnNext(result); });
  bus_.Publish<StartPlayingVideoEvent>();
}

// The video that opens pauses the game on a device, which ends the wait.
void RewardedVideoService::AwaitOpening(RewardedVideoType type) {
  // With a time-out of 10 seconds, a pause after 4 ends this timer; a return without an opened
  // video starts a full 10 again.
  Timer(config_.ShowVideoTimeoutSeconds)
      .TakeUntil(dispatcher_.OnApplicationPauseEnter())
      .TakeUntil(adapter_->VideoOpened())
      .Subscribe(show_, [this, type] { OnShowTimeOut(type); });
}

void RewardedVideoService::OnShowTimeOut(RewardedVideoType type) {
  logger_.Error("Timeout: video failed to load for {0} from {1} adapter after {2} seconds.", type, adapter_->Provider(),
                config_.ShowVideoTimeoutSeconds);
  // A result that the adapter gives right now still counts.
  adapter_->OnRewardVideoTimeOut();
  EndShow();
  bus_.Publish<VideoClosedEvent>();
}

// Publishes nothing, since the closing events differ by caller. Clearing videoPlaying_ also lets a
// fallback wait begin that was held back during the show.
void RewardedVideoService::EndShow() {
  show_.Reset();
  videoPlaying_.Set(false);
  SoundService::MuteMusic(SoundService::MusicMuted());
}

// The guard keeps a change of adapter with no show running from publishing a stray
// VideoClosedEvent.
void RewardedVideoService::AbandonShow() {
  if (!videoPlaying_.Value()) return;
  EndShow();
  bus_.Publish<VideoClosedEvent>();
}

Promise<RewardedVideoResult> AdModel::ShowVideo(RewardedVideoType type, bool shouldShowVideo,
                                                const Action& onShowVideo) {
  using Result = Promise<RewardedVideoResult>;
  // Checked before shouldShowVideo, so with ads disabled even a false there gives NoAdsRewarded,
  // and onShowVideo is not run.
  if (noAds_.AreAdsDisabled().Value()) {
    bus_.Publish<ReceiveRewardWithoutWatchingAdEvent>();
    return Result::Resolved(RewardedVideoResult::NoAdsRewarded);
  }
  if (!shouldShowVideo || !VideoIsReady().Value()) return Result::Resolved(RewardedVideoResult::None);

  if (onShowVideo) onShowVideo();
  const PromiseFacade<RewardedVideoResult> promise;
  videos_.ShowRewardedVideo(type, [this, promise](RewardedVideoResult result) {
    // A failure resolves the promise too, so callers must look at the result.
    if (result == RewardedVideoResult::Failed) logger_.Error("Failed to play video!");
    promise.Resolve(result);
  });
  return promise;
}

}  // namespace lw
