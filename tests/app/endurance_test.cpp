#include <malloc.h>

#include <unistd.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <iostream>

#include "domain/mine_identifier.h"
#include "map/model/mine_switch.h"
#include "support/game_test.h"
#include "support/rounds.h"
#include "support/source_path.h"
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

// What the process holds in memory, for the long runs' log: the heap alone misses what the drivers and the fonts map.
std::int64_t ResidentBytes() {
  std::int64_t pages = 0;
  std::int64_t resident = 0;
  std::ifstream("/proc/self/statm") >> pages >> resident;
  return resident * sysconf(_SC_PAGESIZE);
}

// A leak check sees only what is lost. These tests see what piles up while it is still reachable.
class Endurance : public GameTest {
 protected:
  // Pools fill in the first rounds. Two bounded caches, of shaped words and of the latest analytics events, take hours
  // to fill, hence a tolerance of `kilobytesPerRound` while they do, up to a quarter of a megabyte: the shaped words,
  // most of them amounts that change, hold about a megabyte when they start afresh. The heap wavers with what is on
  // screen, so the lows of the last two quarters count. A long run logs the heap and the resident memory at its start,
  // every `reportEvery` rounds and at its end.
  void ExpectLevelMemory(int rounds, int reportEvery, int kilobytesPerRound, const Action& playRound) {
    const std::int64_t tolerance = std::min(rounds / 4 * kilobytesPerRound, 256) * 1024;
    std::vector<std::int64_t> heap(rounds);
    Report(0);
    for (int round = 0; round < rounds; ++round) {
      playRound();
      heap[round] = HeapBytes();
      if ((round + 1) % reportEvery == 0 || round + 1 == rounds) Report(round + 1);
    }
    const auto lowOf = [&](int quarter) {
      return *std::min_element(heap.begin() + rounds * (quarter - 1) / 4, heap.begin() + rounds * quarter / 4);
    };
    for (const int quarter : {1, 2, 3, 4})
      std::cout << "Quarter " << quarter << ": " << lowOf(quarter) / 1024 << " kB\n";
    EXPECT_LT(lowOf(4) - lowOf(3), tolerance);
  }

  static void Report(int round) {
    std::cout << "Round " << round << ": heap " << HeapBytes() / 1024 << " kB, resident " << ResidentBytes() / 1024
              << " kB\n";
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
    // A mine of few shafts opens on its newest one, below the elevator's buttons.
    if (Play("screen").find("/ScrollToTop on") != std::string::npos) Play("tap ScrollToTop\nwait 1.5");
    for (const char* button : {"Elevator/LevelButton", "Elevator/ManagerSlot/ManagerButton", "OverviewButton",
                               "MapButton", "SettingsButton"}) {
      OpenAndClose(button);
    }
  }

  // The game with every feature at work, the lucky games' windows open among them, and its server.
  void UseEverything() {
    UseSavegame("everything.json");
    std::filesystem::copy_file(SourcePath("tests/saves/everything_standin.json"),
                               dataFolder_.File("standin_backend.json"),
                               std::filesystem::copy_options::overwrite_existing);
  }

  void CollectIdleCash() { Play("wait 1\ntap Collect\nwait 1"); }
  void SwitchTo(int mine) {
    Resolve<IMineSwitchService>().SwitchTo(static_cast<MineResource>(mine), true);
    Play("wait 0.1\nready\naway 300");
    CollectIdleCash();
  }
};

// A round is two switches.
TEST_F(Endurance, MemoryStaysLevelOverMineSwitches) {
  UseEverything();
  Play("ready");
  // A report every 50 switches. Each switch and look around shapes the amounts of a whole mine and its panels anew,
  // about 9 kB of words in the first rounds.
  ExpectLevelMemory(RoundsOr(8), 25, 32, [this] {
    for (const int mine : {2, 30}) {
      SwitchTo(mine);
      LookAround();
    }
  });
}

// A round is a minute of play and five away, long enough for the welcome back.
TEST_F(Endurance, MemoryStaysLevelWithinOneMine) {
  UseSavegame("late.json");
  StageLuckyGames(dataFolder_, 14);
  Play("ready\nwait 1");
  // A report every 60 rounds.
  ExpectLevelMemory(RoundsOr(8), 60, 20, [this] {
    LookAround();
    Play("tap ActivateAllManagers\ntap ScrollToBottom\nwait 24\ntap ScrollToTop\nwait 24\naway 300");
    CollectIdleCash();
  });
}

}  // namespace
}  // namespace lw
