/*
 * Plays scripts against the whole game and compares what they print with the live Savegame, which
 * some tests also change directly through Resolve. The tests cover the savegame's survival over a
 * restart, repeatable runs, the way back to the bare mine, and the monkey's check for balances
 * that are negative or not a number.
 */
#include <cmath>
#include <filesystem>
#include <functional>
#include <regex>

#include <gmock/gmock.h>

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
  // Only the last command prints: ready and a comparison that holds add nothing, so the whole
  // output must equal the id read before the restart.
  EXPECT_EQ(Play("ready\nstate /Data/Resources/SuperCash == 4321\nstate /Id"), id);
}

TEST_F(GameTest, TheSameScriptSeedAndStartGiveTheSameSavegame) {
  // Both runs of a pair begin from this copy and an emptied data folder, so nothing that one run
  // leaves behind can reach the next.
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

TEST_F(GameTest, TheMonkeySeesEveryKindOfBalanceTurnNegative) {
  using Setter = std::function<void(ResourcesSavegame&, double)>;
  // The name is the one that the monkey's message must carry, as in "gems is -2".
  const std::vector<std::pair<std::string, Setter>> cases = {
      {"gems", [](ResourcesSavegame& resources, double amount) { resources.Gems.back()->GemAmount = amount; }},
      {"keys", [](ResourcesSavegame& resources,
                  double amount) { resources.Keys.front()->KeyAmount = static_cast<std::int64_t>(amount); }},
      {"skill points", [](ResourcesSavegame& resources,
                          double amount) { resources.WorldSkillpoints[3] = static_cast<std::int64_t>(amount); }},
  };
  Play("ready");
  // Each balance goes back to 0 at the end of its round, or the next round could fail over the
  // earlier one.
  for (const auto& [name, set] : cases) {
    set(*Resolve<Savegame>().Resources, -2);
    try {
      Play("monkey 1");
      ADD_FAILURE() << name << " went unseen";
    } catch (const PlaytestFailure& failure) {
      EXPECT_THAT(failure.what(), testing::HasSubstr(name + " is -2"));
    }
    set(*Resolve<Savegame>().Resources, 0);
  }
}

}  // namespace
}  // namespace lw
