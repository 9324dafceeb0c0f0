#include <cmath>
#include <filesystem>
#include <regex>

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
  const PlaytestOptions start = options_;
  const auto playFrom = [&](const std::string& savegame) {
    std::filesystem::remove_all(dataFolder_.Path());
    std::filesystem::create_directory(dataFolder_.Path());
    if (!savegame.empty()) UseSavegame(savegame);
    options_ = start;
    const std::string result = Play("ready\nmonkey 200\nstate \"\"");
    Restart();
    // The store's transaction ids carry a part drawn by the store itself, as a real store's do, so that a new ledger
    // never repeats an old one's ids.
    return std::regex_replace(result, std::regex("-[0-9a-f]{16}-"), "-series-");
  };
  for (const char* savegame : {"", "late.json"}) EXPECT_EQ(playFrom(savegame), playFrom(savegame));
}

TEST_F(GameTest, OnlyTheBareMineCountsAsBackInPlay) {
  UseSavegame("late.json");
  Play("ready\nwait 1");
  for (const std::string button : {"Elevator/LevelButton", "MapButton", "SettingsButton"}) {
    Play("tap " + button + "\nwait 1");
    EXPECT_FALSE(Game().IsBackInPlay()) << button;
    Play("back\nwait 1");
    EXPECT_TRUE(Game().IsBackInPlay()) << button;
  }
}

TEST_F(GameTest, TheMonkeySeesABalanceThatTheFileWouldHide) {
  Play("ready");
  Resolve<Savegame>().Resources->SuperCash = std::nan("");
  EXPECT_THROW(Play("monkey 1"), PlaytestFailure);
}

}  // namespace
}  // namespace lw
