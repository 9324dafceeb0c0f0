#pragma once

#include <cstdint>

#include "devtools/options_container.h"
#include "domain/island_types.h"
#include "engine/container/inject.h"

namespace lw {

class ICheatImpossibleIsland;
class IDisposer;
class ILogger;

// The key forge: a key of any kind forged for any time, the running one sped up, the keys set on the server. The
// impossible island: a mine chosen, opened with a fresh run or given medals; the run's clock started, moved on and
// ended.
class DebugOptionsImpossibleIslandContainer final : public AbstractDebugOptionsContainer {
 public:
  LW_INJECT(DebugOptionsImpossibleIslandContainer(IDisposer& disposer, ILogger& logger));

 private:
  void AddKeyForgeOptions();
  void AddIslandOptions();
  // Takes so much off the running key, while the player is online and logged in.
  static void SpeedUpRunningKey(std::int64_t seconds);
  void SetKeys();

  static ICheatImpossibleIsland& Island();
  // The tower is never chosen: from the first mine it steps back to the last of the districts, else to the first.
  void SelectMine(int mineId);
  void RefreshMedals();

  IDisposer& disposer_;
  ILogger& logger_;

  KeyResourceType keyType_ = KeyResourceType::Bronze;
  int totalDurationInSeconds_ = 60;
  int reductionInSeconds_ = 0;
  int bronzeKeys_ = 0;
  int silverKeys_ = 0;
  int goldKeys_ = 0;

  int mineId_ = 3001;
  int medals_ = 0;
  std::int64_t fastForwardSeconds_ = 60;
};

}  // namespace lw
