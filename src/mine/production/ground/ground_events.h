#pragma once

#include "domain/mine_states.h"

namespace lw {

class GroundModel;
class GroundWorkerModel;

// The ground of a new game scene exists.
struct GroundModelCreatedEvent {
  GroundModel* Model = nullptr;
};

// The player has tapped the ground's workers, or its level button.
struct GroundClickedEvent {};
struct GroundOpenInfopanelEvent {};

struct GroundGoldChangedEvent {};
struct GroundWorkerStateChangedEvent {
  GroundWorkerModel* Id = nullptr;
  GroundWorkerState State = GroundWorkerState::Waiting;
};
// A delivery to the warehouse, before boosts.
struct GroundWorkerUnloadedResourceEvent {
  double Amount = 0;
};

// The new level's workers exist by now.
struct GroundLevelChangedEvent {
  GroundModel* Ground = nullptr;
  int MineNumber = 0;
  int NewLevel = 0;
  int NewNumberOfWorkers = 0;
};
struct GroundSuperCashGainedEvent {
  double SupercashGain = 0;
};

// For effects that move ore to the warehouse without the workers: the silo pours, and an amount arrives.
struct UnloadCashFromGroundAnimationEvent {
  bool IsAnimating = false;
};
struct SuperManagerTeleportResourcesToWarehouseEvent {
  double Amount = 0;
};

}  // namespace lw
