#pragma once

#include "engine/reactive/property.h"

namespace lw {

// The player's own numbers that outlast a game scene: what the leaderboards and the backend's statistics read.
// Bound on the savegame level.
class IStatisticsPersistence {
 public:
  virtual ~IStatisticsPersistence() = default;

  // The id of the last event season whose pass was bought; 0 for none. Writing it stores it.
  virtual ReactiveProperty<int> LastPurchasedEventSeasonPass() const = 0;
};

}  // namespace lw
