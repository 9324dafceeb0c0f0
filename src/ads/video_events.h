#pragma once

#include "domain/ad_types.h"

namespace lw {

// The course of one rewarded video: it has been asked to play; its result has come; it has left the screen.
struct StartPlayingVideoEvent {};
struct EndPlayingVideoEvent {
  RewardedVideoResult Result = RewardedVideoResult::None;
  RewardedVideoType Type = RewardedVideoType::DummyAd;
};
struct VideoClosedEvent {};

}  // namespace lw
