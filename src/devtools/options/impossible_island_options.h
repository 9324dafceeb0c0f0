#pragma once

#include <cstdint>

#include "devtools/options_container.h"
#include "engine/container/inject.h"

namespace lw {

class ICheatImpossibleIsland;

// The impossible island: a mine chosen, opened with a fresh run or given medals; the run's clock started, moved on
// and ended.
class DebugOptionsImpossibleIslandContainer final : public AbstractDebugOptionsContainer {
 public:
  DebugOptionsImpossibleIslandContainer();

 private:
  static ICheatImpossibleIsland& Island();
  // The tower is never chosen: from the first mine it steps back to the last of the districts, else to the first.
  void SelectMine(int mineId);
  void RefreshMedals();

  int mineId_ = 3001;
  int medals_ = 0;
  std::int64_t fastForwardSeconds_ = 60;
};

}  // namespace lw
