#pragma once

#include <cstdint>
#include <optional>

#include "ads/boost/ad_boost_events.h"
#include "domain/mine_types.h"
#include "engine/reactive/property.h"

namespace lw {

// How far the boost of one video reaches.
LW_ENUM(AdBoostType, BoostMine = 0, BoostContinent = 1, BoostAll = 2);

struct ContinentBoostProperties {
  lw::ContinentType ContinentType = lw::ContinentType::Regular;
  int AdsCount = 0;
};

// Multiplies the income of mines for a while, for a video. Bound on the game level in Phase::Surface.
class IAdBoostModel {
 public:
  virtual ~IAdBoostModel() = default;

  virtual ReadOnlyProperty<double> AdBoostIncreaseFactor() const = 0;

  // In seconds: what the open mine has left, what one video adds, what a mine can hold, and what would fit now.
  virtual ReadOnlyProperty<std::int64_t> AdBoostTimeLeft() const = 0;
  virtual ReadOnlyProperty<std::int64_t> AdBoostDuration() const = 0;
  virtual ReadOnlyProperty<std::int64_t> AdBoostMaxDuration() const = 0;
  virtual std::int64_t NextBoostDuration() const = 0;

  // Plays a video, or the fallback ad, and pays the boost. BoostContinent needs its continent.
  virtual void ShowVideo(AdBoostType type, std::optional<ContinentType> continent = {}) = 0;
  virtual void ShowFallbackVideo(AdBoostType type, std::optional<ContinentType> continent = {}) = 0;

  // A watched video has been paid, by its reach; the counts are of the videos towards the bonus item.
  virtual Observable<int> OnVideoFinishedCallback() const = 0;
  virtual Observable<ContinentBoostProperties> OnContinentFinishedCallback() const = 0;
  virtual Observable<Unit> OnAllContinentsBoostedCallback() const = 0;
  // The id of the bonus item, on every fourth video.
  virtual Observable<int> OnCollectConsumableRewardCallback() const = 0;

  // The multipliers accumulate, and apply to the table's values.
  virtual void IncreaseBoostFactorValue(double multiplier) = 0;
  virtual void IncreaseBoostMaxDurationValue(double multiplier) = 0;
  virtual void IncreaseBoostDurationValue(double multiplier) = 0;
};

// Which reaches the player has earned. Bound with the model.
class IAdBoostTutorialModel {
 public:
  virtual ~IAdBoostTutorialModel() = default;

  // Whether the last mine of the dawn continent is open.
  virtual bool BoostAllMinesUnlocked() const = 0;
  // Whether it is a normal continent whose last mine is open.
  virtual bool CanUseContinentBoost(ContinentType continent) const = 0;
  virtual bool CanUseContinentBoost(int mineNumber) const = 0;
};

}  // namespace lw
