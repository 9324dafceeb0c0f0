#pragma once

#include "engine/reactive/property.h"

namespace lw {

// Both the request to build the next shaft and the news of it. The shaft exists for every subscriber that came after
// the TierModel.
struct CorridorUnlockEvent {
  int Tier = 0;
  int Mine = 0;
  bool UnlockedWithSuperCash = false;
  int Prestige = 0;
};

// The new shaft exists; a second later, its dust has settled.
struct TierNewCorridorUnlockedEvent {
  int MineId = 0;
  int UnlockedTier = 0;
};
struct TierUnlockAnimationDoneEvent {
  int Tier = 0;
};

// How many shafts the open mine has, and may have.
class INumberOfCorridorsProvider {
 public:
  virtual ~INumberOfCorridorsProvider() = default;

  virtual ReadOnlyProperty<int> CorridorCount() const = 0;
  virtual int CurrentNumberOfCorridors() const = 0;
  virtual int MaxNumberOfCorridors() const = 0;
};

class IFirstWorkflowHelper {
 public:
  virtual ~IFirstWorkflowHelper() = default;

  // Whether the only shaft has come far enough for a second one to be offered.
  virtual bool ShouldScrollToSecondMineShaft() const = 0;
};

}  // namespace lw
