#pragma once

#include "domain/ad_types.h"
#include "engine/core/callback.h"

namespace lw {

// The course of one rewarded video: it is wanted; it has been asked to play; its result has come; it has left the
// screen, or will never reach it.
struct AdBoostShowVideoEvent {};
struct StartPlayingVideoEvent {};
struct EndPlayingVideoEvent {
  RewardedVideoResult Result = RewardedVideoResult::None;
  RewardedVideoType Type = RewardedVideoType::DummyAd;
};
struct VideoClosedEvent {};

// With ads switched off: a video was asked for; the map has paid its rewards without one.
struct ReceiveRewardWithoutWatchingAdEvent {};
struct RewardsReceivedWithoutWatchingAdEvent {};

// The barrier's video button was pressed.
struct MineRegionAdSkipButtonClickedEvent {};

// Which joke the fallback ad tells.
LW_ENUM(FallbackAdContext, CollectIdleCash = 0, BarrierSkip, BoostSingleMine, BoostMultipleMines, SellManager);

// Opens the game's own waiting panel in place of a video. Closing it runs the callback, which may be empty, and then
// publishes EndPlayingFallbackAdEvent. The panel lives as long as the game level: a callback of anything shorter-lived
// must not reach into its maker.
struct OpenFallbackAdCommand {
  lw::FallbackAdContext FallbackAdContext = lw::FallbackAdContext::CollectIdleCash;
  Action OnFallbackAdWatchedCallback;
};
struct EndPlayingFallbackAdEvent {};

// For the developer tools: switches between the dummy videos and the ad network.
struct ForceDummyAdProviderEvent {
  bool Enabled = false;
};

}  // namespace lw
