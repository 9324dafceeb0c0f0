#include "savegame/model/player_records.h"
#include "savegame/model/savegame.h"
#include "support/game_test.h"

namespace lw {
namespace {

TEST_F(GameTest, ShowsTheLiveSavegameAndKeepsItOverARestart) {
  Play("ready");
  Resolve<Savegame>().Resources->SuperCash = 4321;
  Play("state /Data/Resources/SuperCash == 4321");
  const std::string id = Play("state /Id");
  Restart();
  EXPECT_EQ(Play("ready\nstate /Data/Resources/SuperCash == 4321\nstate /Id"), id);
}

TEST_F(GameTest, TheSameScriptSeedAndStartGiveTheSameSavegame) {
  const std::string script = "ready\nmonkey 60\nstate \"\"";
  const PlaytestOptions start = options_;
  const std::string first = Play(script);
  Restart();

  const TemporaryFolder secondFolder;
  options_ = start;
  options_.EngineSetup.DataDir = secondFolder.Path();
  EXPECT_EQ(Play(script), first);
  Restart();
}

}  // namespace
}  // namespace lw
