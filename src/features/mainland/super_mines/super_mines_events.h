#pragma once

#include <string>

#include "domain/mainland_types.h"
#include "mine/economy/economy_events.h"

namespace lw {

class IMainlandMineRewardModel;

// The player starts a super mine from its objectives panel, while none is being played.
struct StartSuperMineEvent {
  int NewActiveSuperMine = 0;
};

// The player has bought a super mine on the mainland panel.
struct MainlandMineBoughtEvent {
  int MineId = 0;
  MainlandBlockType Block{};
  int MineOrder = 0;
  std::string LocalizedMineName;
};

// A block's section of one difficulty has opened. Nothing publishes it: the bought popup and the block's celebration
// announce a new block.
struct MainlandBlockUnlockedEvent {
  lw::MainlandDifficulty MainlandDifficulty{};
  MainlandBlockType BlockName{};
};

// A reward tier of the super mine being played has been reached and paid.
struct SuperMineRewardUnlockedEvent {
  IMainlandMineRewardModel* MainlandMineRewardModel = nullptr;
};

// Developer tools: sets the highest unlocked super mine.
struct OnCheatHighestUnlockedSuperMine {
  int HighestUnlocked = 0;
};

}  // namespace lw
