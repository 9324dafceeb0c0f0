#pragma once

#include <optional>

#include "devtools/options_container.h"
#include "engine/container/inject.h"

namespace lw {

class ILogger;

// The mainland: the highest unlocked super mine set, moved on by a mine, a difficulty or a block, or to the last; and
// the super mine being played ended. At the last super mine, or in the last block, moving on changes nothing and says
// so in the log.
class DebugOptionsMainlandContainer final : public AbstractDebugOptionsContainer {
 public:
  LW_INJECT(DebugOptionsMainlandContainer(ILogger& logger));

 private:
  static int HighestUnlocked();
  // Applied by the mainland's state at once.
  static void SetHighestUnlocked(int superMineId);
  // The mine after that one in the level order; the first for one outside it; none after the last.
  static std::optional<int> NextSuperMine(int superMineId);
  void UnlockNextSuperMine();
  void UnlockNextDifficulty();
  void UnlockNextSuperMineBlock();
  static void UnlockAllSuperMines();

  ILogger& logger_;
};

}  // namespace lw
