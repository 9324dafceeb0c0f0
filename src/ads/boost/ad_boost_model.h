/*
 * Declares the boost model, the table values it starts from and the rules for which reach is
 * earned. The table's times and factor are the base; the model multiplies them and offers the
 * results as properties. Paying goes to the boost managers, while the counts towards the bonus
 * item go to the preferences. The constructor already follows the open mine's timer, but events
 * are published and heard only from Initialize on.
 */
#pragma once

#include "ads/boost/ad_boost.h"
#include "ads/video_events.h"
#include "engine/reactive/subject.h"
#include "framework/tables/abstract_importer.h"

namespace lw {

class IAdModel;
class ICurrentProductionBoostProvider;
class IEventBus;
class ILogger;
class IMineIdentifierData;
class IPlayerPrefs;
class IProductionIncreaseBoostManagerPool;
struct BoostGroup;
struct MineSavegame;
struct Savegame;

// The boost before any multiplier. Times are seconds.
class IAdsData {
 public:
  virtual ~IAdsData() = default;

  virtual std::int64_t BoostDuration() const = 0;
  virtual std::int64_t BoostMaxDuration() const = 0;
  virtual double IncreaseFactor() const = 0;
};

// Looks its values up at each call and keeps no copy.
class AdsImporter final : public Implements<IAdsData> {
 public:
  std::int64_t BoostDuration() const override { return AbstractImporter::MiscParam("AdWatchBoostDuration"); }
  std::int64_t BoostMaxDuration() const override { return AbstractImporter::MiscParam("AdWatchBoostMaxDuration"); }
  double IncreaseFactor() const override { return AbstractImporter::MiscDoubleParam("AdWatchIncreaseFactor"); }
};

// Both throw ArgumentOutOfRangeError for a value that names no reach.
RewardedVideoType ToRewardedVideoType(AdBoostType adBoostType);
FallbackAdContext ToFallbackAdContext(AdBoostType adBoostType);

// A boost is an ordinary multiplicative one of the mine's boost manager, which stores it and runs it down. A video that
// fails pays too, but does not count towards the bonus item. The counts are kept on the device.
class AdBoostModel final : public Implements<IAdBoostModel, IInitializable> {
 public:
  // The video after that many brings the bonus item.
  static constexpr int MandatoryAdViews = 3;
  // The value that OnCollectConsumableRewardCallback sends.
  static constexpr int ConsumableRewardId = 1002;

  LW_INJECT(AdBoostModel(IAdsData& data, IAdModel& ads, IProductionIncreaseBoostManagerPool& boosts,
                         IMineIdentifierData& mines, Savegame& savegame, MineSavegame& selectedMine,
                         IPlayerPrefs& preferences, IEventBus& bus, IDisposer& disposer, ILogger& logger));

  // Subscribes the factor's event before announcing the model, then starts listening for loaded
  // savegames and unlocked mines.
  void Initialize() override;

  ReadOnlyProperty<double> AdBoostIncreaseFactor() const override { return increaseFactor_; }
  ReadOnlyProperty<std::int64_t> AdBoostTimeLeft() const override { return timeLeft_; }
  ReadOnlyProperty<std::int64_t> AdBoostDuration() const override { return duration_; }
  ReadOnlyProperty<std::int64_t> AdBoostMaxDuration() const override { return maxDuration_; }
  // Speaks for the open mine only and is 0 once that mine is at its cap. Other mines in reach may
  // get a different slice.
  std::int64_t NextBoostDuration() const override { return CappedSlice(timeLeft_.Value()); }

  void ShowVideo(AdBoostType type, std::optional<ContinentType> continent) override;
  void ShowFallbackVideo(AdBoostType type, std::optional<ContinentType> continent) override;

  Observable<int> OnVideoFinishedCallback() const override { return mineBoosted_; }
  Observable<ContinentBoostProperties> OnContinentFinishedCallback() const override { return continentBoosted_; }
  Observable<Unit> OnAllContinentsBoostedCallback() const override { return allContinentsBoosted_; }
  Observable<int> OnCollectConsumableRewardCallback() const override { return bonusDue_; }

  void IncreaseBoostFactorValue(double multiplier) override;
  void IncreaseBoostMaxDurationValue(double multiplier) override;
  void IncreaseBoostDurationValue(double multiplier) override;

 private:
  // What one call asked for, copied into its callback. Continent has a meaning only when Type is
  // BoostContinent.
  struct Request {
    AdBoostType Type;
    ContinentType Continent;
  };

  Request MakeRequest(AdBoostType type, std::optional<ContinentType> continent);
  // Adds the time without touching the counts, which is all that a failed video gets.
  void Pay(Request request);
  void PayWithCounting(Request request);
  void BoostContinent(ContinentType continent);
  // Gives a value from 0 to one video's duration.
  std::int64_t CappedSlice(std::int64_t timeLeft) const;
  void AddSlice(ICurrentProductionBoostProvider& mine);
  BoostGroup Group() const;
  // Call it after each change of increaseFactor_, since the timer is found by the factor.
  void MirrorTimeLeft();

  // Counts one video for each mine, announces the bonus if any of them has earned it, and gives the last count.
  int CountVideo(const std::vector<int>& mineIds);
  void ShareHighestCountOnContinent();
  // Takes the continent of the open mine and lists those of its mines that have a record in the
  // savegame.
  std::vector<int> MinesOnSelectedContinent() const;

  const IAdsData& data_;
  IAdModel& ads_;
  IProductionIncreaseBoostManagerPool& boosts_;
  const IMineIdentifierData& mines_;
  const Savegame& savegame_;
  // Copied in the constructor and not changed later, so one model serves one open mine.
  int selectedMineId_;
  IPlayerPrefs& preferences_;
  IEventBus& bus_;
  IDisposer& disposer_;
  ILogger& logger_;

  // Also part of the key by which the running boost is found. Change it only through
  // IncreaseBoostFactorValue, which publishes the change of group and follows the new timer.
  ReactiveProperty<double> increaseFactor_;
  ReactiveProperty<std::int64_t> timeLeft_;
  ReactiveProperty<std::int64_t> duration_;
  ReactiveProperty<std::int64_t> maxDuration_;
  // The products of all multipliers so far. They apply to the table's values, not to the last
  // rounded result.
  double durationFactor_ = 1;
  double maxDurationFactor_ = 1;
  // The continent of the latest request, which stands in when a call names none.
  ContinentType lastViewContinentType_ = ContinentType::Regular;
  // Holds the single subscription that feeds timeLeft_; following another timer replaces it.
  SerialDisposable timeLeftSubscription_;

  Subject<int> mineBoosted_;
  Subject<ContinentBoostProperties> continentBoosted_;
  Subject<> allContinentsBoosted_;
  Subject<int> bonusDue_;
};

// Works its answers out from the savegame at each call, so a newly opened mine counts without any
// event.
class AdBoostTutorialModel final : public Implements<IAdBoostTutorialModel> {
 public:
  LW_INJECT(AdBoostTutorialModel(Savegame& savegame, IMineIdentifierData& mines))
      : savegame_(savegame), mines_(mines) {}

  bool BoostAllMinesUnlocked() const override { return CanUseContinentBoost(ContinentType::Dawn); }
  bool CanUseContinentBoost(ContinentType continent) const override;
  bool CanUseContinentBoost(int mineNumber) const override;

 private:
  const Savegame& savegame_;
  const IMineIdentifierData& mines_;
};

}  // namespace lw
