#pragma once

#include "domain/ad_types.h"
#include "domain/cash_type.h"
#include "domain/mine_types.h"

namespace lw {

class IMapDrawerModel;
class MapModel;
class MapView;

// What the map's camera is to look at.
LW_ENUM(MapFocus, ActiveMine = 1, EventMine = 2, Mainland = 3, EventBadges = 4, EntireMap = 5, LastPosition = 6,
        ImpossibleIsland = 7);

// Where the player returns to from a panel that can be opened from either.
LW_ENUM(CloseToDestination, Map = 0, Mine = 1);

// Requests to the map. A panel that covers it hides it, and unhides it on closing.
struct OpenMapCommand {
  lw::MapFocus MapFocus = lw::MapFocus::ActiveMine;
};
struct MoveCameraToTargetCommand {
  lw::MapFocus MapFocus = lw::MapFocus::ActiveMine;
};
struct RequestHideMapEvent {};
struct RequestUnhideMapEvent {};
struct CloseAllMinePanelsCommand {};

// The model is made once for each game scene, the view whenever the map opens.
struct MapModelCreatedEvent {
  lw::MapModel* MapModel = nullptr;
};
struct MapViewCreatedEvent {
  lw::MapView* MapView = nullptr;
};

// What the player does on the map.
struct MapMineClickedEvent {
  MineResource Resource = MineResource::Coal;
};
struct EnterMineButtonClickedEvent {
  int MineNumber = 0;
};
struct UnlockNewMineButtonPressedEvent {};
struct ContinentUnlockedEvent {
  lw::ContinentType ContinentType = lw::ContinentType::Regular;
};
struct MapDrawerStateChangedEvent {
  const IMapDrawerModel* Sender = nullptr;
  bool IsOpen = false;
};

// A mine of any kind has got its record.
struct MineUnlockedEvent {
  int MineId = 0;
};
struct SuperMineOpenedEvent {};
// Comes while the map is open, with every change of the balance, whether or not the answer is new.
struct IsNextMineUnlockPossibleChangedEvent {
  bool IsPossible = false;
};

// A video that multiplies the closed mines' cash is about to play.
struct MapMineCollectAllShowVideoEvent {};
// The video for all continents has been watched; each continent is to collect.
struct CollectAllContinentsCommand {
  RewardedVideoResult VideoResult = RewardedVideoResult::None;
};
// What the closed mines of one continent pay out, with the video's factor.
struct CollectAllIdleCashEvent {
  double CollectedCash = 0;
  lw::CashType CashType = lw::CashType::Regular;
};

}  // namespace lw
