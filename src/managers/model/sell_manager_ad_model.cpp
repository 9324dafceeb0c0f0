/*
 * Sells a manager at full price through the pool, either after a rewarded video or when the
 * fallback ad runs its callback.
 */
#include "managers/model/sell_manager_ad_model.h"

#include "ads/rewarded_video.h"
#include "ads/video_events.h"
#include "managers/area/manager_events.h"
#include "managers/model/manager_pool.h"

namespace lw {

void SellManagerAdModel::SellWithVideo(BasicManagerModel& manager) {
  // Only Skipped and None leave the manager unsold. The manager is captured by reference, so it
  // has to outlive the video.
  ads_.ShowVideo(RewardedVideoType::SellManager, true, [] { Publish<ManagerSellWithAdEvent>(); })
      .Then(Disposer(), [this, &manager](RewardedVideoResult result) {
        // A video that fails is not the player's fault.
        if (result != RewardedVideoResult::Skipped && result != RewardedVideoResult::None)
          pool_.SellManager(manager, /*forFullPrice=*/true);
      });
}

void SellManagerAdModel::SellWithFallbackAd(BasicManagerModel& manager) {
  Publish(OpenFallbackAdCommand{FallbackAdContext::SellManager,
                                [this, &manager] { pool_.SellManager(manager, /*forFullPrice=*/true); }});
}

}  // namespace lw
