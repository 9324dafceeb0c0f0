/*
 * Turns watched videos into boosts of mine income. A show method fixes the request, the video or
 * fallback ad answers through a callback, and the payment adds a slice of time to each mine in
 * reach through its boost manager. Counting then moves the mines' stored counts on and tells the
 * panel's listeners. The time left isn't kept here but follows the manager's timer for the current
 * factor, so a change of factor must also move the running boost and follow the new timer.
 */
#include "ads/boost/ad_boost_model.h"

#include <algorithm>

#include "ads/rewarded_video.h"
#include "domain/mine_identifier.h"
#include "framework/events/event_bus.h"
#include "map/model/map_events.h"
#include "mine/economy/boosts.h"
#include "savegame/model/mine_records.h"
#include "savegame/model/savegame.h"
#include "savegame/model/savegame_events.h"
#include "utility/logging/logger.h"
#include "utility/preferences/player_prefs.h"

namespace lw {
namespace {

// Fractions of a second are cut off: 5 seconds times 1.5 give 7.
std::int64_t ScaledSeconds(std::int64_t seconds, double factor) {
  return static_cast<std::int64_t>(static_cast<double>(seconds) * factor);
}

}  // namespace

RewardedVideoType ToRewardedVideoType(AdBoostType adBoostType) {
  switch (adBoostType) {
    case AdBoostType::BoostMine: return RewardedVideoType::AdBoost;
    case AdBoostType::BoostContinent: return RewardedVideoType::ContinentAdBoost;
    case AdBoostType::BoostAll: return RewardedVideoType::AllContinentsAdBoost;
  }
  throw ArgumentOutOfRangeError("adBoostType");
}

// Going through the video type makes a value outside the enum throw here as well, instead of
// passing as a boost of several mines.
FallbackAdContext ToFallbackAdContext(AdBoostType adBoostType) {
  return ToRewardedVideoType(adBoostType) == RewardedVideoType::AdBoost ? FallbackAdContext::BoostSingleMine
                                                                        : FallbackAdContext::BoostMultipleMines;
}

AdBoostModel::AdBoostModel(IAdsData& data, IAdModel& ads, IProductionIncreaseBoostManagerPool& boosts,
                           IMineIdentifierData& mines, Savegame& savegame, MineSavegame& selectedMine,
                           IPlayerPrefs& preferences, IEventBus& bus, IDisposer& disposer, ILogger& logger)
    : data_(data),
      ads_(ads),
      boosts_(boosts),
      mines_(mines),
      savegame_(savegame),
      selectedMineId_(selectedMine.MineNumber),
      preferences_(preferences),
      bus_(bus),
      disposer_(disposer),
      logger_(logger),
      increaseFactor_(data.IncreaseFactor()),
      duration_(data.BoostDuration()),
      maxDuration_(data.BoostMaxDuration()) {
  // The disposer gets the holder once; MirrorTimeLeft can then replace the subscription inside it
  // whenever the factor changes.
  disposer.Add(Disposable::Of(timeLeftSubscription_));
  MirrorTimeLeft();
}

void AdBoostModel::Initialize() {
  increaseFactor_.Subscribe(disposer_, [this](double factor) { bus_.Publish(AdBoostFactorChangedEvent{factor}); });
  bus_.Publish(AdBoostContinentDataSync{this});
  bus_.OnEvent<SavegameLoadedEvent>().Subscribe(disposer_, [this] {
    // The counts live outside the savegame, so those stored for the loaded mines belong to earlier
    // play and are dropped.
    for (const auto& mine : savegame_.Mines) preferences_.MineAdsCount(mine->MineNumber).Delete();
  });
  bus_.OnEvent<MineUnlockedEvent>().Subscribe(disposer_, [this](const MineUnlockedEvent& event) {
    if (mines_.IsLastMineOnContinent(event.MineId)) ShareHighestCountOnContinent();
  });
}

void AdBoostModel::ShowVideo(AdBoostType type, std::optional<ContinentType> continent) {
  const Request request = MakeRequest(type, continent);
  // The request is captured by value, so a later call can't change what this video pays. A result
  // not named below pays nothing.
  ads_.ShowVideo(ToRewardedVideoType(type)).Then(disposer_, [this, request](RewardedVideoResult result) {
    if (result == RewardedVideoResult::Failed) {
      Pay(request);
    } else if (result == RewardedVideoResult::Finished || result == RewardedVideoResult::NoAdsRewarded) {
      PayWithCounting(request);
    }
  });
}

void AdBoostModel::ShowFallbackVideo(AdBoostType type, std::optional<ContinentType> continent) {
  const Request request = MakeRequest(type, continent);
  bus_.Publish(OpenFallbackAdCommand{ToFallbackAdContext(type), [this, request] { PayWithCounting(request); }});
}

AdBoostModel::Request AdBoostModel::MakeRequest(AdBoostType type, std::optional<ContinentType> continent) {
  if (type == AdBoostType::BoostContinent && !continent) {
    logger_.Error("Need to provide ContinentType when showing Continent Ad Boost Video");
  }
  // A call without a continent takes the last one given, or Regular before there was one. Only
  // BoostContinent reads it when paying.
  lastViewContinentType_ = continent.value_or(lastViewContinentType_);
  return {type, lastViewContinentType_};
}

void AdBoostModel::Pay(Request request) {
  switch (request.Type) {
    case AdBoostType::BoostMine: return AddSlice(boosts_.GetBoostManager(selectedMineId_));
    case AdBoostType::BoostContinent: return BoostContinent(request.Continent);
    case AdBoostType::BoostAll:
      for (const ContinentType continent : mines_.AllContinents()) {
        // Continents that aren't normal are left out, so their mines gain nothing from the widest
        // reach.
        if (mines_.IsNormalContinent(continent)) BoostContinent(continent);
      }
  }
}

void AdBoostModel::PayWithCounting(Request request) {
  // Payment comes before the announcement, so listeners find the new time already handed to the
  // managers.
  Pay(request);
  switch (request.Type) {
    case AdBoostType::BoostMine: return mineBoosted_.OnNext(CountVideo({selectedMineId_}));
    case AdBoostType::BoostContinent:
      return continentBoosted_.OnNext({request.Continent, CountVideo(MinesOnSelectedContinent())});
    case AdBoostType::BoostAll: return allContinentsBoosted_.OnNext({});
  }
}

void AdBoostModel::BoostContinent(ContinentType continent) {
  for (ICurrentProductionBoostProvider* mine : boosts_.GetBoostManagersForContinent(continent)) {
    // A mine that is already at its cap is passed over, as it would only get a boost of 0 seconds.
    if (CappedSlice(mine->AdBoostTimeLeft().Value()) > 0) AddSlice(*mine);
  }
}

// With a cap of 100 and a slice of 30, 50 seconds left give 30, 80 left give 20, and 100 or more
// left give 0. The inner max matters when a mine has more left than the cap allows.
std::int64_t AdBoostModel::CappedSlice(std::int64_t timeLeft) const {
  return std::min(std::max<std::int64_t>(0, maxDuration_.Value() - timeLeft), duration_.Value());
}

void AdBoostModel::AddSlice(ICurrentProductionBoostProvider& mine) {
  mine.AddBoost(
      BoostFactory::CreateAdBuffSavegame(CappedSlice(mine.AdBoostTimeLeft().Value()), increaseFactor_.Value()));
}

BoostGroup AdBoostModel::Group() const {
  return {increaseFactor_.Value(), BuffType::Multiplicative};
}

void AdBoostModel::MirrorTimeLeft() {
  // The timer is looked up by factor and type, so this must run again after increaseFactor_
  // changes, or timeLeft_ would stay on the old group's timer.
  timeLeft_.Follow(timeLeftSubscription_, boosts_.GetBoostManager(selectedMineId_).GetActiveTimerWithGroup(Group()));
}

void AdBoostModel::IncreaseBoostFactorValue(double multiplier) {
  const BoostGroup before = Group();
  const BoostGroup after{before.Factor * multiplier, before.BuffType};
  // The changing event goes first and names both groups; then the old one is reported expired and
  // the new one added. All three go out while increaseFactor_ still has its old value. The
  // property must be set before MirrorTimeLeft, which reads it through Group().
  bus_.Publish(ProductionIncreaseBoostChangingEvent{before, after});
  bus_.Publish(ProductionIncreaseBoostExpiredEvent{before});
  bus_.Publish(ProductionIncreaseBoostAddedEvent{after});
  increaseFactor_.Set(after.Factor);
  MirrorTimeLeft();
}

void AdBoostModel::IncreaseBoostMaxDurationValue(double multiplier) {
  // Multipliers of 2 and then 1.5 give 3 times the table's value. Scaling from the table each time
  // keeps the cut-off fractions from adding up.
  maxDurationFactor_ *= multiplier;
  maxDuration_.Set(ScaledSeconds(data_.BoostMaxDuration(), maxDurationFactor_));
}

void AdBoostModel::IncreaseBoostDurationValue(double multiplier) {
  durationFactor_ *= multiplier;
  duration_.Set(ScaledSeconds(data_.BoostDuration(), durationFactor_));
}

int AdBoostModel::CountVideo(const std::vector<int>& mineIds) {
  int count = 0;
  bool isBonusDue = false;
  for (const int mineId : mineIds) {
    Preference<int> stored = preferences_.MineAdsCount(mineId);
    // The stored count runs 0, 1, 2, 3 and back to 0. The step from 3 to 0 is the fourth video,
    // and so a new count of 0 marks the bonus.
    count = stored.Get() < MandatoryAdViews ? stored.Get() + 1 : 0;
    isBonusDue = isBonusDue || count == 0;
    stored.Set(count);
  }
  // Sent once per video, even when several mines wrap to 0 together. With no mines the count is 0
  // and there is no bonus.
  if (isBonusDue) bonusDue_.OnNext(ConsumableRewardId);
  return count;
}

// Counts of 1, 3 and 0 all become 3, so the continent's mines move on together and the next
// counted video on it brings the bonus.
void AdBoostModel::ShareHighestCountOnContinent() {
  const std::vector<int> mineIds = MinesOnSelectedContinent();
  int highest = 0;
  for (const int mineId : mineIds) highest = std::max(highest, preferences_.MineAdsCount(mineId).Get());
  for (const int mineId : mineIds) preferences_.MineAdsCount(mineId).Set(highest);
}

std::vector<int> AdBoostModel::MinesOnSelectedContinent() const {
  const ContinentType continent = mines_.GetContinentType(selectedMineId_);
  std::vector<int> mineIds;
  for (const auto& mine : savegame_.Mines) {
    const MineIdentity* identity = mines_.Find(mine->MineNumber);
    // A record whose number has no identity is passed over.
    if (identity && identity->Continent == continent) mineIds.push_back(identity->Id);
  }
  return mineIds;
}

bool AdBoostTutorialModel::CanUseContinentBoost(ContinentType continent) const {
  // A mine counts as open when the savegame holds a record for it.
  return mines_.IsNormalContinent(continent) &&
         FindRecord(savegame_.Mines, &MineSavegame::MineNumber, mines_.LastMineOfContinent(continent));
}

bool AdBoostTutorialModel::CanUseContinentBoost(int mineNumber) const {
  return CanUseContinentBoost(mines_.GetContinentType(mineNumber));
}

}  // namespace lw
