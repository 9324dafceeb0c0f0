#include "ads/boost/ad_boost_rewards.h"

#include "ads/ads_persistence.h"
#include "ads/boost/ad_boost.h"
#include "domain/mine_identifier.h"
#include "localization/script_localization.h"
#include "savegame/model/mine_records.h"

namespace lw {

AdBoostCollectPopupController::AdBoostCollectPopupController(IAdBoostModel& boost, IGenericFeedbackFactory& feedback,
                                                             IMineIdentifierData& mines, MineSavegame& selectedMine,
                                                             IDisposer& disposer) {
  boost.OnVideoFinishedCallback().Subscribe(
      disposer, [&] { feedback.ShowFeedbackForBoostCollect(mines.GetMineName(selectedMine.MineNumber)); });
  boost.OnContinentFinishedCallback().Subscribe(disposer, [&](const ContinentBoostProperties& boosted) {
    feedback.ShowFeedbackForBoostCollect(mines.GetLocalizedContinentName(boosted.ContinentType));
  });
  boost.OnAllContinentsBoostedCallback().Subscribe(
      disposer, [&] { feedback.ShowFeedbackForBoostCollect(ScriptLocalization::AllContinents()); });
}

FeedbackVto AdBoostCollectFeedbackStrategy::GetFeedbackVto() const {
  return {.Header = ScriptLocalization::BoostSucceeded(),
          .Footer = ScriptLocalization::Boosted(boostedElement_),
          .ItemSprite = Sprite::Named(config_.AdBoostCollectSprite)};
}

AdBoostBonusCollector::AdBoostBonusCollector(IAdBoostModel& boost, INoAdsPersistence& noAds, IDisposer& disposer) {
  boost.OnCollectConsumableRewardCallback().Subscribe(disposer, [this, &noAds] {
    if (!noAds.AreAdsDisabled().Value()) itemsOwed_.Set(ItemsOwed() + 1);
  });
}

}  // namespace lw
