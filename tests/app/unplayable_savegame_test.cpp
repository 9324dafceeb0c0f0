#include <filesystem>
#include <utility>

#include "engine/files/files.h"
#include "framework/events/event_bus.h"
#include "framework/events/game_events.h"
#include "framework/loading/loading_progress.h"
#include "support/game_test.h"
#include "support/source_path.h"

namespace lw {
namespace {

class UnplayableSavegame : public GameTest {};

}  // namespace

// The first game scene of the stored savegame fails to build, as a card level that its table lacked once made every
// start fail: the file is set aside as one that does not read, the good backup is played, and the player is told.
TEST_F(UnplayableSavegame, GivesWayToTheBackup) {
  UseSavegame("shop_two_mines.json");
  std::filesystem::copy_file(SourcePath("tests/saves/version_162.json"), dataFolder_.File("savegame_bkp.json"));
  options_.AllowErrors = true;  // the failed build is reported
  CompositeDisposable listening;
  int builds = 0;
  options_.EngineSetup.BeforeGame = [&] {
    GlobalBus().OnEvent<MineSwitchingEvent>().Subscribe(listening, [&](const MineSwitchingEvent&) {
      if (builds++ == 0) GlobalBus().Publish(LoadFailedEvent{"The card 301 has no level 99"});
    });
  };
  Play("ready\nwait 2");
  EXPECT_EQ(builds, 2);
  Play("state /Id == \"16216216-0000-4000-8000-000000000000\"\nsee \"Your latest save could not be read\"\nwait 30");
  EXPECT_TRUE(files::Exists(dataFolder_.File("savegame.json.refused-1")));
  listening.Dispose();
  options_.EngineSetup.BeforeGame = nullptr;

  // A failure once the scene stands is the game's: the savegame stays.
  Restart();
  Play("ready\nwait 2\nno \"Your latest save could not be read\"");
  GlobalBus().Publish(LoadFailedEvent{"a fault of the game"});
  Play("wait 1\nstate /Id == \"16216216-0000-4000-8000-000000000000\"");
  EXPECT_FALSE(files::Exists(dataFolder_.File("savegame_bkp.json.refused-1")));
}

}  // namespace lw
