#pragma once

#include "engine/container/inject.h"

namespace lw {

class ContinentView;
class FriendsProgressMarkers;
class IDisposer;
class IEventBus;
class IGenericFeedbackFactory;
class IMineIdentifierData;
class MapModel;
class MapView;
struct ContinentConfig;

// Shows a continent, or its teaser if the game does not offer it.
class ContinentController {
 public:
  LW_INJECT(ContinentController(ContinentView& view, const ContinentConfig& config, IEventBus& bus,
                                IDisposer& disposer));
};

// The lock over a continent. Only that of the next continent can ever open; any other tap is told what is missing.
class ContinentUnlockController {
 public:
  LW_INJECT(ContinentUnlockController(ContinentView& view, MapModel& map, IMineIdentifierData& mines,
                                      IGenericFeedbackFactory& feedback, IEventBus& bus, IDisposer& disposer));

 private:
  void Unlock();
  void ExplainLock() const;

  ContinentView& view_;
  const MapModel& map_;
  const IMineIdentifierData& mines_;
  IGenericFeedbackFactory& feedback_;
  IEventBus& bus_;
};

// Gives each continent its controller, and each that is offered but not owned its lock.
class ContinentInitializer {
 public:
  LW_INJECT(ContinentInitializer(MapView& view, MapModel& map, const ContinentConfig& config,
                                 Factory<ContinentController(ContinentView&)> continents,
                                 Factory<ContinentUnlockController(ContinentView&)> locks));
};

// Puts the friends' markers by the mines' sites, each friend at the furthest mine reached, for as long as the map is
// open. Without the friends' markers the sites stay bare.
class MapFriendsProgressInitializer {
 public:
  LW_INJECT(MapFriendsProgressInitializer(MapView& view, IMineIdentifierData& mines, FriendsProgressMarkers* markers,
                                          IDisposer& disposer));
};

}  // namespace lw
