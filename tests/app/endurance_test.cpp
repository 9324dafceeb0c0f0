#include <malloc.h>

#include <algorithm>
#include <iostream>

#include "domain/mine_identifier.h"
#include "map/model/mine_switch.h"
#include "support/game_test.h"
#include "support/rounds.h"
#include "support/standin_schedule.h"

#ifdef __SANITIZE_ADDRESS__
extern "C" std::size_t __sanitizer_get_current_allocated_bytes();
#endif

namespace lw {
namespace {

std::int64_t HeapBytes() {
#ifdef __SANITIZE_ADDRESS__
  return __sanitizer_get_current_allocated_bytes();
#else
  const auto heap = mallinfo2();
  return heap.uordblks + heap.hblkhd;
#endif
}

// A leak check sees only what is lost. These tests see what piles up while it is still reachable.
class Endurance : public GameTest {
 protected:
  // With the lucky games' windows open, as a player meets them.
  Endurance() { StageLuckyGames(dataFolder_, 14); }

  // Pools fill in the first rounds. Two bounded caches, of shaped words and of the latest analytics events, take hours
  // to fill, hence the tolerance. The heap wavers with what is on screen, so the lows of the last two quarters count.
  void ExpectLevelMemory(int rounds, const Action& playRound) {
    const std::int64_t tolerance = std::min(rounds / 4 * 20, 256) * 1024;
    std::vector<std::int64_t> heap(rounds);
    for (std::int64_t& bytes : heap) {
      playRound();
      bytes = HeapBytes();
    }
    const auto lowOf = [&](int quarter) {
      return *std::min_element(heap.begin() + rounds * (quarter - 1) / 4, heap.begin() + rounds * quarter / 4);
    };
    for (const int quarter : {1, 2, 3, 4})
      std::cout << "Quarter " << quarter << ": " << lowOf(quarter) / 1024 << " kB\n";
    EXPECT_LT(lowOf(4) - lowOf(3), tolerance);
  }

  void OpenAndClose(const std::string& button) { Play("tap " + button + "\nwait 1\nback\nwait 1"); }

  // The popups of the day, the lucky games' among them, come by themselves on every local day that the rounds reach;
  // a player closes them.
  void CloseDailyPopups() {
    for (int shown = 0; shown < 4; ++shown) {
      Wait(1);
      if (OpenPanels() == 0) break;
      Play("back");
    }
    Wait(1);
  }

  void LookAround() {
    CloseDailyPopups();
    for (const char* button : {"Elevator/LevelButton", "Elevator/ManagerSlot/ManagerButton", "OverviewButton",
                               "MapButton", "SettingsButton"}) {
      OpenAndClose(button);
    }
  }

  void CollectIdleCash() { Play("wait 1\ntap Collect\nwait 1"); }
  void SwitchTo(int mine) {
    Resolve<IMineSwitchService>().SwitchTo(static_cast<MineResource>(mine), true);
    Play("wait 0.1\nready\naway 60");
    CollectIdleCash();
  }
};

// A round is two switches.
TEST_F(Endurance, MemoryStaysLevelOverMineSwitches) {
  UseSavegame("late.json");
  Play("ready");
  ExpectLevelMemory(RoundsOr(8), [this] {
    for (const int mine : {2, 30}) {
      SwitchTo(mine);
      LookAround();
    }
  });
}

// A round is a minute.
TEST_F(Endurance, MemoryStaysLevelWithinOneMine) {
  UseSavegame("late.json");
  Play("ready\nwait 1");
  ExpectLevelMemory(RoundsOr(8), [this] {
    LookAround();
    Play("tap ActivateAllManagers\ntap ScrollToBottom\nwait 24\ntap ScrollToTop\nwait 24\naway 60");
    CollectIdleCash();
  });
}

}  // namespace
}  // namespace lw
