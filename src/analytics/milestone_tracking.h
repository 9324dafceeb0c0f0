#pragma once

#include <cstdint>
#include <optional>

#include "domain/manager_types.h"

namespace lw {

// Is told of the player's progress, and reports the steps that are configured as milestones.
class IMilestoneTrackingService {
 public:
  virtual ~IMilestoneTrackingService() = default;

  // Each comes after the savegame has changed. The time is in whole seconds.
  virtual void UnlockShaft(int tier, bool unlockedWithSuperCash) = 0;
  virtual void MineUnlocked(int mineId) = 0;
  virtual void MinePrestiged(int mineId, int prestigeCount) = 0;
  virtual void MineTierReached(int mineId, std::optional<std::int64_t> timeToComplete, std::optional<int> tier) = 0;

  // Comes before the level changes. Only a shaft has a tier.
  virtual void UpgradeLevel(ManagerArea area, int previousLevel, int newLevel, int prestigeCount,
                            std::optional<int> tier) = 0;
};

}  // namespace lw
