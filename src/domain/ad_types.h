#pragma once

#include "engine/core/enum.h"

namespace lw {

// What a video is watched for. The names travel to analytics.
LW_ENUM(RewardedVideoType, DummyAd = 0, IdleDollar, SellManager, AdBoost, MineRegionAdSkip, ContinentAdBoost,
        ContinentIdleDollar, FallbackAd, AllContinentsAdBoost, AllContinentsIdleDollar, CommonChestReward, Mailman,
        DoubleDailyReward);

// NoAdsRewarded: ads are switched off, and the reward is due without a video. None: nothing was shown.
LW_ENUM(RewardedVideoResult, Failed = 0, Skipped = 1, Finished = 2, NoAdsRewarded = 3, None = 4);

// What a video button shows. It is 0, which has no name, until the video service has started.
LW_ENUM(RewardedVideoState, Failed = 1, Refreshing = 2, Ready = 3, MaxVideosWatched = 4, NoInternet = 5,
        AdsDisabled = 6);

}  // namespace lw
