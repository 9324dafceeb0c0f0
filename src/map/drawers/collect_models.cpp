/*
 * Pays out the stored cash of closed mines after an ad, for one continent or for all. A
 * continent's model collects for itself after its own ad; the model for all continents publishes a
 * command instead, which each continent's model answers. Every payout announces its amount on the
 * bus, and the feedback controller gathers these amounts until an event tells it that the ad is
 * over or that there was none. The amounts therefore have to be published before that event.
 */
#include "map/drawers/collect_models.h"

#include <utility>

#include "ads/rewarded_video.h"
#include "framework/events/event_bus.h"
#include "mine/economy/economy_ledger.h"
#include "mine/economy/mine_models.h"
#include "ui/feedback/generic_feedback.h"

namespace lw {
namespace {

// Does nothing while no video is ready. The handler is captured by value because the result
// arrives after this call has returned.
void PlayCollectVideo(IDisposer& owner, IAdModel& ads, RewardedVideoType type, VideoResultHandler collect) {
  if (!ads.VideoIsReady().Value()) return;
  ads.ShowVideo(type, true, [] { GlobalBus().Publish<MapMineCollectAllShowVideoEvent>(); })
      .Then(owner, [collect](RewardedVideoResult result) {
        if (result != RewardedVideoResult::Skipped && result != RewardedVideoResult::None) collect(result);
      });
}

}  // namespace

MapMineCollectButtonModel::MapMineCollectButtonModel(ContinentType continent, IMineModelContainer& models,
                                                     IMineIdentifierData& mines, IAdModel& ads, EconomyLedger& ledger,
                                                     IEventBus& bus, IDisposer& disposer)
    : collectModels_(models.ClosedMineModels()),
      cashType_(mines.GetCashType(continent)),
      bonusFactor_(models.SelectedMineModel().IdleCash().RewardVideoBonusFactor()),
      ads_(ads),
      ledger_(ledger),
      bus_(bus),
      disposer_(disposer) {
  // The filter works on this model's own copy of the list, which stays fixed from here on.
  std::erase_if(collectModels_, [continent](const ClosedMineModel* mine) { return mine->Continent() != continent; });
  for (const ClosedMineModel* mine : collectModels_) {
    // The sum is taken afresh over the whole list at each change, so no differences can add up to
    // an error.
    mine->DollarStored().Subscribe(disposer, [this] { aggregatedStoredCash_.Set(DollarStoredSum()); });
  }
  bus.OnEvent<CollectAllContinentsCommand>().Subscribe(disposer, [this](const CollectAllContinentsCommand& command) {
    CollectAllStoredCash(command.VideoResult, RewardedVideoType::AllContinentsIdleDollar);
  });
}

void MapMineCollectButtonModel::ShowVideo() {
  PlayCollectVideo(disposer_, ads_, RewardedVideoType::ContinentIdleDollar, [this](RewardedVideoResult result) {
    CollectAllStoredCash(result, RewardedVideoType::ContinentIdleDollar);
  });
}

// A fallback ad counts as a finished video, so the ledger books it under WatchAd.
void MapMineCollectButtonModel::ShowFallbackAd() {
  bus_.Publish(OpenFallbackAdCommand{FallbackAdContext::CollectIdleCash, [this] {
                                       CollectAllStoredCash(RewardedVideoResult::Finished,
                                                            RewardedVideoType::ContinentIdleDollar);
                                     }});
}

double MapMineCollectButtonModel::DollarStoredSum() const {
  double sum = 0;
  for (const ClosedMineModel* mine : collectModels_) sum += mine->DollarStored().Value();
  return sum;
}

void MapMineCollectButtonModel::CollectAllStoredCash(RewardedVideoResult result, RewardedVideoType type) {
  // The command for all continents also reaches those without closed mines, which must not
  // announce or report a payout of zero.
  if (collectModels_.empty()) return;
  // The video's own seconds are paid as well, so they belong in the amount that is announced.
  for (const ClosedMineModel* mine : collectModels_) mine->ClosedIdleCashModel().RestartIdleCashTimer();
  // Taken before the collect commands below run, so that it covers what is stored up to now.
  // Stored sums of 100 and 50 with a factor of 2 give 300, and the event and the ledger both get
  // this figure.
  const double amount = DollarStoredSum() * bonusFactor_.Value();
  bus_.Publish(CollectAllIdleCashEvent{amount, cashType_});
  for (const ClosedMineModel* mine : collectModels_)
    mine->ClosedIdleCashModel().CollectBonusIdleGoldCommand().Execute();

  const bool withoutAd = result == RewardedVideoResult::NoAdsRewarded;
  // This event makes the feedback controller show what it has gathered. With all continents
  // collecting, it would come after the first one and split the popup, so it is left to the model
  // that sent the command.
  if (withoutAd && type != RewardedVideoType::AllContinentsIdleDollar)
    bus_.Publish<RewardsReceivedWithoutWatchingAdEvent>();
  ledger_.Report(withoutAd ? TransactionSource::NoAdReward : TransactionSource::WatchAd, cashType_, {},
                 {.Cash = amount}, AnalyticsContextGenerator::AdWatched(type));
}

MapMineCollectAllContinentsAdModel::MapMineCollectAllContinentsAdModel(
    IMineIdentifierData& mines, Factory<MapMineCollectButtonModel(ContinentType)> continents, IAdModel& ads,
    IEventBus& bus, IDisposer& disposer)
    : ads_(ads), bus_(bus), disposer_(disposer) {
  // The models are created up front, so that they already listen when the first command is sent.
  // Continent() throws for a continent that is not normal, as it has no entry here.
  for (const ContinentType continent : mines.AllContinents()) {
    if (mines.IsNormalContinent(continent)) continents_[continent] = &continents.Create(continent);
  }
}

void MapMineCollectAllContinentsAdModel::ShowVideo() {
  PlayCollectVideo(disposer_, ads_, RewardedVideoType::AllContinentsIdleDollar, [this](RewardedVideoResult result) {
    // The continents announce their amounts in answer to this command, and the event after it
    // shows them together. In the opposite order they would wait for the next ad to close.
    bus_.Publish(CollectAllContinentsCommand{result});
    bus_.Publish<RewardsReceivedWithoutWatchingAdEvent>();
  });
}

void MapMineCollectAllContinentsAdModel::ShowFallbackAd() {
  bus_.Publish(OpenFallbackAdCommand{FallbackAdContext::CollectIdleCash, [this] {
                                       bus_.Publish(CollectAllContinentsCommand{RewardedVideoResult::Finished});
                                     }});
}

MapMineCollectFeedbackController::MapMineCollectFeedbackController(IGenericFeedbackFactory& feedback, IEventBus& bus,
                                                                   IDisposer& disposer) {
  bus.OnEvent<CollectAllIdleCashEvent>().Subscribe(
      disposer, [this](const CollectAllIdleCashEvent& event) { cachedEvents_.push_back(event); });
  bus.OnEvent<VideoClosedEvent, EndPlayingFallbackAdEvent, RewardsReceivedWithoutWatchingAdEvent>().Subscribe(
      disposer, [this, &feedback] {
        // Other ads send these events too, so an empty list shows nothing. The exchange empties
        // the list as it hands it over, which keeps an amount from being shown twice.
        if (!cachedEvents_.empty()) feedback.ShowFeedbackMapMineCollect(std::exchange(cachedEvents_, {}));
      });
}

}  // namespace lw
