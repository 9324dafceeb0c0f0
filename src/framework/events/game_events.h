#pragma once

#include <string>

#include "domain/mine_types.h"
#include "domain/offer_types.h"

namespace lw {

class HudView;

// Rebuilds the game scene behind the loading screen. Every model and controller is disposed before Publish returns.
struct ReloadGameSceneEvent {};

// The milestones of the game build, in order: the mine is chosen, its HUD exists, its scene is complete, and its
// initializables have run.
struct MineSwitchingEvent {
  int MineId = 0;
};
struct HudViewInitEvent {
  HudView* View = nullptr;
};
struct MineSwitchedEvent {
  int MineId = 0;
  lw::MineType MineType = lw::MineType::Normal;
};
struct GameSceneInitializedEvent {};

// A barrier between two regions of a mine: its removal starts, the region behind it opens, the removal is over.
struct MineRegionStartUnlockingEvent {};
struct MineRegionUnlockNewRegionEvent {
  int MineRegionOrder = 0;
  int MineId = 0;
};
struct MineRegionUnlockedEvent {};
struct CheatFastForwardMineRegionUnlockEvent {};

// A purchase has been granted and the savegame is to be saved at once (Successful); the shop publishes it only after
// the grant.
struct IapPurchaseCompletedEvent {
  lw::IapProduct IapProduct;
  lw::IapMetaData IapMetaData;
  bool Successful = false;
  std::string TransactionId;
};

}  // namespace lw
