/*
 * Plays scripted taps and waits in a running game and checks that each brings its sound.
 * ExpectSounds starts the game, then listens to the audio and empties the set of heard clips
 * before each action. The actions of one test share a single session, so each begins on the screen
 * that the one before it left.
 */
#include <gmock/gmock.h>

#include <filesystem>
#include <set>

#include "engine/audio/audio.h"
#include "support/game_test.h"
#include "support/source_path.h"

namespace lw {
namespace {

class GameSoundsTest : public GameTest {
 protected:
  struct Action {
    std::string Script;
    std::string Sound;
  };

  // Plays the actions one after the other.
  void ExpectSounds(const std::vector<Action>& actions) {
    Play("ready\nwait 1");
    std::set<std::string> heard;
    CompositeDisposable listening;
    // Listening starts after the opening second, so the sounds of the start are not heard. Sounds
    // played at zero gain do not count. The handler writes to heard, which is declared before
    // listening and so outlives the subscription.
    Audio::Listen(listening, [&heard](const PlayedSound& sound) {
      if (sound.Gain > 0) heard.insert(sound.Clip);
    });
    for (const Action& action : actions) {
      heard.clear();
      Play(action.Script + "\nwait 0.6");
      // Asks only that the expected clip is among those heard, so other sounds in the same moment
      // do no harm.
      EXPECT_THAT(heard, testing::Contains(action.Sound)) << action.Script;
    }
  }
};

// The order matters: Hire and Assign follow the tap that opens the manager's panel, Collect
// follows two hours away, and BuildShaft adds the fourth shaft that the last action taps.
TEST_F(GameSoundsTest, RunningAMine) {
  UseSavegame("automated.json");
  ExpectSounds({
      // The mine, of three shafts, opens on its newest; the elevator's buttons stand above.
      {"tap ScrollToTop\nwait 1.5\ntap Elevator/LevelButton", "sfx/button_elevator"},
      {"tap Upgrade", "sfx/level_up_workers"},
      {"tap X10", "sfx/change_tab"},
      {"back", "sfx/close_panel"},
      {"tap Ground/Buttons/LevelButton", "sfx/button_warehouse"},
      {"back\nwait 0.5\ntap OverviewButton", "sfx/button_mine_overview"},
      {"back\nwait 0.5\ntap SettingsButton", "sfx/button_menu"},
      {"back\nwait 0.5\ntap ElevatorManager/EffectButton", "sfx/boost_manager"},
      {"tap ActivateAllManagers", "sfx/boost_all_managers"},
      {"away 7200", "sfx/popup_general"},
      {"tap Collect", "sfx/get_cash"},
      {"wait 1.5", "sfx/increase_cash"},
      {"tap Shaft1/ManagerSlot/ManagerButton", "sfx/open_panel"},
      {"tap Hire", "sfx/button_hire_manager"},
      {"tap Assign", "sfx/button_assign_manager"},
      {"back\nwait 0.5\ntap ScrollToBottom\nwait 1.5", "sfx/button_general"},
      {"tap BuildShaft", "sfx/create_new_shaft"},
      {"wait 1.5\ntap Shaft4/Miners", "sfx/tap_inactive_worker"},
  });
}

TEST_F(GameSoundsTest, BreakingThroughABarrier) {
  UseSavegame("at_barrier.json");
  // The 400 seconds away let the barrier's removal run out, so that ClearBarrier can be tapped.
  ExpectSounds({
      {"tap ScrollToBottom\nwait 1.5\ntap RemoveBarrier", "sfx/start_unlocking_barrier"},
      {"away 400\nwait 1\ntap ClearBarrier", "sfx/sting_unlock_mine_barrier"},
      // Past the starter package's panel, which the cleared barrier brings.
      {"back\nwait 0.5\ntap MapButton\nwait 1", "sfx/button_open_map"},
  });
}

// The panels of the HUD's corners announce themselves, each with its own sound.
TEST_F(GameSoundsTest, TheShopTheInventoryAndTheExpeditions) {
  UseSavegame("everything.json");
  std::filesystem::copy_file(SourcePath("tests/saves/everything_standin.json"),
                             dataFolder_.File("standin_backend.json"),
                             std::filesystem::copy_options::overwrite_existing);
  ExpectSounds({
      // Past the two popups with which the game greets.
      {"wait 2\nback\nwait 1\nback\nwait 1\ntap IapShopButton", "sfx/button_open_shop"},
      {"back\nwait 0.5\ntap ItemShopPlace/Button", "sfx/button_open_shop"},
      {"back\nwait 0.5\ntap ExpeditionsPlace/ExpeditionButton/Button", "sfx/map_open_expeditions"},
  });
}

}  // namespace
}  // namespace lw
