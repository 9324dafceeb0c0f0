/*
 * Turns button presses in the debug console into super mine unlocks. An unlock action reads the
 * highest unlocked id, works out a target from the ordered list of mine ids and passes it to
 * SetHighestUnlocked, which publishes an event. No progress is kept in this class, so a press
 * starts from the state as it stands then. The services are looked up when a handler runs, and the
 * constructor needs just the logger.
 */
#include "devtools/options/mainland_options.h"

#include <algorithm>
#include <vector>

#include "features/mainland/super_mines/super_mines_events.h"
#include "features/mainland/super_mines/super_mines_interfaces.h"
#include "features/tutorials/mainland_tutorial_interfaces.h"
#include "features/tutorials/tutorial_events.h"
#include "utility/logging/logger.h"

namespace lw {

DebugOptionsMainlandContainer::DebugOptionsMainlandContainer(ILogger& logger)
    : AbstractDebugOptionsContainer("Mainland"), logger_(logger) {
  AddValue<int>("HighestUnlockedSuperMine", &HighestUnlocked, &SetHighestUnlocked).Sorted(100);
  AddAction("EndCurrentSuperMine", [] { GetRegisteredInstance<IMainlandMineCompletionModel>().EndMainlandMine(); })
      .ShownAs("End Active Mine (Unlocks Next)")
      .Sorted(150);
  AddAction("UnlockNextSuperMine", [this] { UnlockNextSuperMine(); }).Sorted(200);
  AddAction("UnlockNextDifficulty", [this] { UnlockNextDifficulty(); }).Sorted(300);
  AddAction("UnlockNextSuperMineBlock", [this] { UnlockNextSuperMineBlock(); }).Sorted(400);
  AddAction("UnlockAllSuperMines", &UnlockAllSuperMines).Sorted(500);
}

int DebugOptionsMainlandContainer::HighestUnlocked() {
  return GetRegisteredInstance<IMainlandSystemStateModel>().HighestUnlockedSuperMineId().Value();
}

void DebugOptionsMainlandContainer::SetHighestUnlocked(int superMineId) {
  Publish(OnCheatHighestUnlockedSuperMine{superMineId});
}

// Goes by position in the list, not by arithmetic on ids. With the order 3, 5, 9, mine 3 gives 5,
// mine 9 gives nothing, and 4, which is not listed, gives 3.
std::optional<int> DebugOptionsMainlandContainer::NextSuperMine(int superMineId) {
  const std::vector<int>& order = GetRegisteredInstance<IMainlandData>().OrderedSuperMinesIds();
  if (order.empty()) return std::nullopt;
  const auto current = std::ranges::find(order, superMineId);
  // Must come before the next test: adding one to the end iterator is undefined.
  if (current == order.end()) return order.front();
  if (current + 1 == order.end()) return std::nullopt;
  return *(current + 1);
}

void DebugOptionsMainlandContainer::UnlockNextSuperMine() {
  const std::optional<int> next = NextSuperMine(HighestUnlocked());
  if (!next) {
    logger_.Warning("The highest unlocked super mine {0} is the last one: nothing to unlock", HighestUnlocked());
    return;
  }
  SetHighestUnlocked(*next);
}

// Mine by mine, up to the first mine of another difficulty, or the last mine.
void DebugOptionsMainlandContainer::UnlockNextDifficulty() {
  const IMainlandData& mainland = GetRegisteredInstance<IMainlandData>();
  int mine = HighestUnlocked();
  const std::vector<int>& order = mainland.OrderedSuperMinesIds();
  const bool known = std::ranges::find(order, mine) != order.end();
  // Stays empty for a mine outside the order, and the loop then stops after its first step.
  const std::optional<MainlandDifficulty> difficulty =
      known ? std::optional(mainland.GetDifficultyType(mine)) : std::nullopt;
  // The walk keeps its own place in mine and publishes the mines it passes one by one. With
  // difficulties A, A, B and the first mine highest, it publishes the second and the third, then
  // returns.
  while (const std::optional<int> next = NextSuperMine(mine)) {
    mine = *next;
    SetHighestUnlocked(mine);
    if (!difficulty || mainland.GetDifficultyType(mine) != *difficulty) return;
  }
  logger_.Warning("The super mine {0} is the last one: no further difficulty to unlock", mine);
}

void DebugOptionsMainlandContainer::UnlockNextSuperMineBlock() {
  const IMainlandData& mainland = GetRegisteredInstance<IMainlandData>();
  const std::vector<int>& order = mainland.OrderedSuperMinesIds();
  const int highest = HighestUnlocked();
  const bool known = std::ranges::find(order, highest) != order.end();
  const int block = known ? mainland.GetBlockId(highest) : 0;
  // Takes the first mine in level order with a larger block id and jumps straight to it, without
  // publishing those between. An unlisted mine counts as block 0.
  const auto next = std::ranges::find_if(order, [&](int mine) { return mainland.GetBlockId(mine) > block; });
  if (next == order.end()) {
    logger_.Warning("The super mine {0} lies in the last block: no further block to unlock", highest);
    return;
  }
  SetHighestUnlocked(*next);
}

void DebugOptionsMainlandContainer::UnlockAllSuperMines() {
  if (!GetRegisteredInstance<IMainlandUnlockTutorial>().IsMainlandUnlocked().Value()) Publish(MainLandUnlockedEvent{});
  // Set before the completion call below, so that the call finds the last mine already unlocked.
  SetHighestUnlocked(GetRegisteredInstance<IMainlandData>().GetLastSuperMineId());
  GetRegisteredInstance<IMainlandSystemStateModel>().CheatSetUnlockedMineCompletedToTrue();
}

}  // namespace lw
