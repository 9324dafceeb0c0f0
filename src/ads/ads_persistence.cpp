/*
 * Keeps the savegame's ad records and their observable copies in step. The setters write the
 * record first and then the property, so a listener that reads the savegame already finds the new
 * value. The count of watched ads runs the other way: callers change the property, and a
 * subscription copies it into the record. A finished video reaches its timestamp through the
 * updater's subscription.
 */
#include "ads/ads_persistence.h"

#include "ads/rewarded_video.h"
#include "engine/clock/clock.h"
#include "savegame/model/player_records.h"

namespace lw {
namespace {

// Integer division drops the hour that is under way: 5400 seconds after the start of year 1 give
// 1.
int HoursSinceYearOne(DateTime time) {
  return static_cast<int>(time.Ticks / (3600 * TimeSpan::TicksPerSecond));
}

}  // namespace

NoAdsPersistence::NoAdsPersistence(NoAdsSavegame& savegame, IDisposer& disposer)
    : savegame_(savegame), areAdsDisabled_(savegame.AdsDisabled), numberOfAdsWatched_(savegame.NumberOfAdsWatched) {
  numberOfAdsWatched_.Subscribe(disposer, [this](std::int64_t count) { savegame_.NumberOfAdsWatched = count; });
}

void NoAdsPersistence::SetAdsDisabled(bool disabled) {
  savegame_.AdsDisabled = disabled;
  areAdsDisabled_.Set(disabled);
}

AdvertisementsPersistence::AdvertisementsPersistence(AdvertisementSavegame& savegame)
    : savegame_(savegame),
      isConversionAdWatched_(savegame.ConversionAdWatched),
      lastVideoAdWatchedInHours_(HoursSinceYearOne(savegame.LastAdViewTimestamp.Time)) {}

DateTime AdvertisementsPersistence::LastVideoAdWatched() const {
  return savegame_.LastAdViewTimestamp.Time;
}

void AdvertisementsPersistence::UpdateLastAdWatchedTimeStamp() {
  savegame_.LastAdViewTimestamp.Time = Clock::UtcNow();
  lastVideoAdWatchedInHours_.Set(HoursSinceYearOne(LastVideoAdWatched()));
}

void AdvertisementsPersistence::SetConversionAdWatched() {
  savegame_.ConversionAdWatched = true;
  isConversionAdWatched_.Set(true);
}

int AdvertisementsPersistence::ConversionAdLastDayChecked() const {
  return savegame_.ConversionAdLastDayChecked;
}

void AdvertisementsPersistence::SetConversionAdLastDayChecked(int day) {
  savegame_.ConversionAdLastDayChecked = day;
}

AdvertisementsUpdater::AdvertisementsUpdater(IRewardedVideoService& videos, IAdvertisementsPersistence& persistence,
                                             IDisposer& disposer) {
  // The lambda holds the persistence by reference, so that must outlive the subscription. Results
  // other than Finished leave the timestamp as it was.
  videos.VideoRewardResult().Subscribe(disposer, [&persistence](RewardedVideoResult result) {
    if (result == RewardedVideoResult::Finished) persistence.UpdateLastAdWatchedTimeStamp();
  });
}

}  // namespace lw
