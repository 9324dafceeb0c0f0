/*
 * Turns the callbacks of the boost model into feedback and into consumable items. One controller
 * passes the name of the boosted mine, of the continent or of all continents to the feedback
 * factory, and the strategy builds the texts and the sprite from such a request. The collector
 * settles its stored count while it is constructed, and then claims items as callbacks arrive.
 */
#include "ads/boost/ad_boost_rewards.h"

#include "ads/ads_persistence.h"
#include "ads/boost/ad_boost.h"
#include "ads/boost/ad_boost_model.h"
#include "domain/mine_identifier.h"
#include "items/items_interfaces.h"
#include "localization/script_localization.h"
#include "savegame/model/mine_records.h"

namespace lw {

AdBoostCollectPopupController::AdBoostCollectPopupController(IAdBoostModel& boost, IGenericFeedbackFactory& feedback,
                                                             IMineIdentifierData& mines, MineSavegame& selectedMine,
                                                             IDisposer& disposer) {
  // The mine's name is looked up when the video finishes, so it follows the number that
  // selectedMine holds at that moment.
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

AdBoostBonusCollector::AdBoostBonusCollector(IAdBoostModel& boost, INoAdsPersistence& noAds, IConsumableProvider& items,
                                             IDisposer& disposer) {
  const auto claim = [&items](int id) {
    items.ClaimConsumable(id, ConsumableContext::ConsumableAdBoostReward, TransactionSource::WatchAd);
  };
  // The count is cleared before the items are granted: a game that ends in between has lost them, not doubled them.
  const int owed = ItemsOwed();
  itemsOwed_.Set(0);
  for (int item = 0; item < owed; ++item) claim(AdBoostModel::ConsumableRewardId);
  // The lambda keeps its own copy of claim, which holds a reference to items, so items must
  // outlive the subscription. Ads are checked at each callback, while the owed items above are
  // granted without that check.
  boost.OnCollectConsumableRewardCallback().Subscribe(disposer, [&noAds, claim](int id) {
    if (!noAds.AreAdsDisabled().Value()) claim(id);
  });
}

}  // namespace lw
