#pragma once

#include "ads/rewarded_video.h"
#include "engine/container/inject.h"

namespace lw {

class IEventBus;
class VideoButtonView;

struct VideoOffer {
  RewardedVideoType Type = RewardedVideoType::DummyAd;
  FallbackAdContext Fallback = FallbackAdContext::CollectIdleCash;
  // Runs just before a video is asked for.
  Action OnShowVideo;
  // Runs when the reward is due. The button's panel may have closed by then, so it must not reach into that.
  VideoResultHandler OnReward;
};

// Runs the video buttons of the economy's panels. A reward arrives for as long as the mine is open.
class VideoOffers {
 public:
  LW_INJECT(VideoOffers(IRewardedVideoService& videos, IAdModel& ads, IEventBus& bus, IDisposer& disposer))
      : videos_(videos), ads_(ads), bus_(bus), disposer_(disposer) {}

  // Until `owner` ends, the button follows the video state, and is off while the limit is reached.
  void Bind(IDisposer& owner, VideoButtonView& button, const VideoOffer& offer,
            const Observable<bool>& isLimitReached = Observable<bool>::Never().StartWith(false));

 private:
  void ShowVideo(const VideoOffer& offer);
  void ShowFallback(const VideoOffer& offer);

  IRewardedVideoService& videos_;
  IAdModel& ads_;
  IEventBus& bus_;
  IDisposer& disposer_;
};

}  // namespace lw
