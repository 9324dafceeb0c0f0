#pragma once

#include <cstdint>

#include "engine/clock/date_time.h"
#include "engine/container/inject.h"
#include "engine/reactive/property.h"

namespace lw {

class IRewardedVideoService;
struct AdvertisementSavegame;
struct NoAdsSavegame;

// Whether the player has had the videos switched off. Their rewards are then paid at once.
class INoAdsPersistence {
 public:
  virtual ~INoAdsPersistence() = default;

  // The record is written before any listener runs.
  virtual ReadOnlyProperty<bool> AreAdsDisabled() const = 0;
  virtual void SetAdsDisabled(bool disabled) = 0;

  virtual ReactiveProperty<std::int64_t> NumberOfAdsWatched() const = 0;
};

class NoAdsPersistence final : public Implements<INoAdsPersistence> {
 public:
  LW_INJECT(NoAdsPersistence(NoAdsSavegame& savegame, IDisposer& disposer));

  ReadOnlyProperty<bool> AreAdsDisabled() const override { return areAdsDisabled_; }
  void SetAdsDisabled(bool disabled) override;
  ReactiveProperty<std::int64_t> NumberOfAdsWatched() const override { return numberOfAdsWatched_; }

 private:
  NoAdsSavegame& savegame_;
  ReactiveProperty<bool> areAdsDisabled_;
  ReactiveProperty<std::int64_t> numberOfAdsWatched_;
};

class IAdvertisementsPersistence {
 public:
  virtual ~IAdvertisementsPersistence() = default;

  // When a video was last watched to its end; and that time in whole hours since the year 1, so 0 for never.
  virtual DateTime LastVideoAdWatched() const = 0;
  virtual ReadOnlyProperty<int> LastVideoAdWatchedInHours() const = 0;
  virtual void UpdateLastAdWatchedTimeStamp() = 0;

  // The conversion ad's two markers. The day is -1 for never.
  virtual ReadOnlyProperty<bool> IsConversionAdWatched() const = 0;
  virtual void SetConversionAdWatched() = 0;
  virtual int ConversionAdLastDayChecked() const = 0;
  virtual void SetConversionAdLastDayChecked(int day) = 0;
};

class AdvertisementsPersistence final : public Implements<IAdvertisementsPersistence> {
 public:
  LW_INJECT(AdvertisementsPersistence(AdvertisementSavegame& savegame));

  DateTime LastVideoAdWatched() const override;
  ReadOnlyProperty<int> LastVideoAdWatchedInHours() const override { return lastVideoAdWatchedInHours_; }
  void UpdateLastAdWatchedTimeStamp() override;

  ReadOnlyProperty<bool> IsConversionAdWatched() const override { return isConversionAdWatched_; }
  void SetConversionAdWatched() override;
  int ConversionAdLastDayChecked() const override;
  void SetConversionAdLastDayChecked(int day) override;

 private:
  AdvertisementSavegame& savegame_;
  ReactiveProperty<bool> isConversionAdWatched_;
  ReactiveProperty<int> lastVideoAdWatchedInHours_;
};

// Stamps the time of every finished video.
class AdvertisementsUpdater {
 public:
  LW_INJECT(AdvertisementsUpdater(IRewardedVideoService& videos, IAdvertisementsPersistence& persistence,
                                  IDisposer& disposer));
};

}  // namespace lw
