#include "standins/platform_games.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/files/files.h"
#include "engine/platform/platform.h"
#include "framework/lifetime/disposer.h"
#include "standins/network.h"
#include "support/log_lines.h"
#include "support/test_support.h"

namespace lw {
namespace {

// The reports' file keeps what reads of it: an achievement that does not read costs itself, with one line for all of
// them, and damage in place of one is told of by its kind alone. A file of which nothing reads is set aside.
TEST(StandInPlatformGamesFile, ADamagedFileCostsWhatIsDamaged) {
  const struct {
    const char* Stored;
    std::vector<std::string> Ids;
    int BestScore;
    bool SetAside;
  } cases[] = {
      {R"({"Achievements":[{"Id":"a","Text":"A"},{"Id":"b"},{"Id":"c","Text":"C"}],"BestScore":12})", {"a", "c"}, 12},
      {R"({"Achievements":[{"Id":"a","Text":"A"},x,{"Id":"c","Text":"C"}],"BestScore":"x})", {"a", "c"}, 0},
      {R"({"Achievements":[{"Id":"a","Text":"A"}]],"BestScore":7})", {"a"}, 7},
      {R"({"Achievements":{"Id":"a"},"BestScore":-5})", {}, 0},
      {R"({"Achievements":[{"Id":"a","Text":"A"},{"Id":"c","Te)", {"a"}, 0},
      {R"({"Achievements":[{"Id":"b"}]})", {}, 0, true},
      {R"(["a"])", {}, 0, true},
  };
  for (const auto& each : cases) {
    SCOPED_TRACE(each.Stored);
    const TemporaryFolder folder;
    Platform::Get().DataDir = folder.Path();
    files::Replace(folder.File("standin_platform_games.json"), each.Stored);
    StandInNetwork network;
    LogLines log;
    CompositeDisposable owner;
    const StandInPlatformGames games(PlayerPrefsManager::Instance(), network, log, owner);
    EXPECT_EQ(games.Reports().AchievementIds, each.Ids);
    EXPECT_EQ(games.Reports().BestScore, each.BestScore);
    EXPECT_EQ(files::Exists(folder.File("standin_platform_games.json.damaged-1")), each.SetAside);
    EXPECT_LE(log.Lines.size(), 2u) << testing::PrintToString(log.Lines);
    owner.Dispose();
  }
}

}  // namespace
}  // namespace lw
