#pragma once

#include "ads/video_events.h"
#include "engine/reactive/property.h"
#include "utility/promises/promise.h"

namespace lw {

using VideoResultHandler = Callback<void(RewardedVideoResult)>;

// The one video state of the game, which every video button shows. Bound on the savegame level.
class IRewardedVideoService {
 public:
  virtual ~IRewardedVideoService() = default;

  virtual ReadOnlyProperty<bool> IsAdReady() const = 0;
  virtual ReadOnlyProperty<RewardedVideoState> VideoState() const = 0;

  // Features ask IAdModel instead.
  virtual void ShowRewardedVideo(RewardedVideoType type, VideoResultHandler handler) = 0;
  // The results of the shows that ended before their time-out.
  virtual Observable<RewardedVideoResult> VideoRewardResult() const = 0;
};

// How a feature plays a video for its reward. Bound on the savegame level.
//
//   ads.ShowVideo(RewardedVideoType::IdleDollar).Then(disposer, [this](RewardedVideoResult result) { ... });
class IAdModel {
 public:
  virtual ~IAdModel() = default;

  virtual ReadOnlyProperty<bool> VideoIsReady() const = 0;

  // Never rejects. It is NoAdsRewarded at once when ads are switched off, and otherwise None at once when no video is
  // ready or the caller vetoes it. A video that the player closes early is Skipped. `onShowVideo` runs just before a
  // video is really asked for.
  virtual Promise<RewardedVideoResult> ShowVideo(RewardedVideoType type, bool shouldShowVideo = true,
                                                 const Action& onShowVideo = {}) = 0;
};

}  // namespace lw
