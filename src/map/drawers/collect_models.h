#pragma once

#include <map>
#include <vector>

#include "domain/ad_types.h"
#include "domain/cash_type.h"
#include "engine/container/inject.h"
#include "engine/reactive/property.h"
#include "map/model/map_events.h"

// Collecting what the closed mines have stored, multiplied for a video. All of it lives as long as the game scene, so a
// video pays even if the map has closed meanwhile.

namespace lw {

class ClosedMineModel;
class EconomyLedger;
class IAdModel;
class IEventBus;
class IGenericFeedbackFactory;
class IMineIdentifierData;
class IMineModelContainer;

// The closed mines of one continent. It also collects on CollectAllContinentsCommand.
class MapMineCollectButtonModel {
 public:
  LW_INJECT(MapMineCollectButtonModel(ContinentType continent, IMineModelContainer& models, IMineIdentifierData& mines,
                                      IAdModel& ads, EconomyLedger& ledger, IEventBus& bus, IDisposer& disposer));

  lw::CashType CashType() const { return cashType_; }
  int AssignedMineCount() const { return static_cast<int>(collectModels_.size()); }
  ReadOnlyProperty<double> AggregatedStoredCash() const { return aggregatedStoredCash_; }
  ReadOnlyProperty<double> RewardVideoBonusFactor() const { return bonusFactor_; }

  // Each collects when its ad is over. A video that fails pays too; one that is skipped does not.
  void ShowVideo();
  void ShowFallbackAd();

 private:
  double DollarStoredSum() const;
  void CollectAllStoredCash(RewardedVideoResult result, RewardedVideoType type);

  std::vector<ClosedMineModel*> collectModels_;
  lw::CashType cashType_;
  ReactiveProperty<double> aggregatedStoredCash_;
  ReadOnlyProperty<double> bonusFactor_;
  IAdModel& ads_;
  const EconomyLedger& ledger_;
  IEventBus& bus_;
  IDisposer& disposer_;
};

// Has the model of each normal continent, and lets all of them collect after one video.
class MapMineCollectAllContinentsAdModel {
 public:
  LW_INJECT(MapMineCollectAllContinentsAdModel(IMineIdentifierData& mines,
                                               Factory<MapMineCollectButtonModel(ContinentType)> continents,
                                               IAdModel& ads, IEventBus& bus, IDisposer& disposer));

  MapMineCollectButtonModel& Continent(ContinentType continent) const { return *continents_.at(continent); }

  void ShowVideo();
  void ShowFallbackAd();

 private:
  std::map<ContinentType, MapMineCollectButtonModel*> continents_;
  IAdModel& ads_;
  IEventBus& bus_;
  IDisposer& disposer_;
};

// Shows one popup for all that has been collected, once the ad has left the screen.
class MapMineCollectFeedbackController {
 public:
  LW_INJECT(MapMineCollectFeedbackController(IGenericFeedbackFactory& feedback, IEventBus& bus, IDisposer& disposer));

 private:
  std::vector<CollectAllIdleCashEvent> cachedEvents_;
};

}  // namespace lw
