/*
 * Stores fifteen pending calls with unreadable notes in a full savegame, then starts the game
 * twice. Five function names crossed with three damages give the calls, and an id built from both
 * ties a stored call to its log line. The first start must log one dropped line for each id, and
 * after the second the saved list must be empty or gone. Warnings gather in one object shared by
 * the whole process, so its lines are cleared right before the start under test.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

#include "backend/features/account/server_state_migration.h"
#include "engine/files/files.h"
#include "engine/json/json.h"
#include "features/impossible_island/forge/key_forge_progress.h"
#include "features/impossible_island/island_runs.h"
#include "features/social/expeditions/expedition_collecting.h"
#include "features/social/social_network_login.h"
#include "support/game_test.h"
#include "support/source_path.h"
#include "utility/logging/logger.h"

// The notes of calls that never got their answer, as a damaged savegame holds them: a note that does not read costs
// that call alone, with its line, and the start goes on.
namespace lw {
namespace {

struct Warnings final : ILogger {
  void Log(LogLevel level, const std::string& message, const std::exception*) override {
    if (level >= LogLevel::Warning) Lines.push_back(message);
  }
  bool LogEnabled(LogLevel level) const override { return level >= LogLevel::Warning; }
  std::vector<std::string> Lines;
};

class DamagedNotes : public GameTest {
 protected:
  static std::shared_ptr<Warnings> Logged() {
    // A function-local static: the logger handed to QORLogger and the one that LinesWith reads are
    // the same object.
    static const std::shared_ptr<Warnings> warnings = std::make_shared<Warnings>();
    return warnings;
  }

  std::size_t LinesWith(const std::string& part) const {
    return std::ranges::count_if(Logged()->Lines,
                                 [&part](const std::string& line) { return line.find(part) != std::string::npos; });
  }
};

TEST_F(DamagedNotes, ADamagedNoteCostsItsCallWithItsLine) {
  const std::vector<std::string> functions = {
      ExpeditionCollecting::CollectCall, SocialNetworkAccountLink::Call, ForgeMelting::SpeedUpCall,
      ActiveImpossibleMineCompletionService::ConsumeKeysCall, ServerStateMigration::Call};
  // Cut short, a stray closer, and members of the wrong type: three of each, as many as the savegame keeps.
  const std::vector<std::string> damages = {
      R"({"Seconds":60,"MineId":)", R"({"Seconds":60}])",
      R"({"Seconds":"x","MineId":"x","UserId":1,"OldPlayFabId":2,"Expedition":3,"KeyType":4})"};
  Json calls = Json::Array();
  for (const std::string& function : functions) {
    for (std::size_t damage = 0; damage < damages.size(); ++damage) {
      calls.Append(Json::Object(
          {{"Id", function + "-" + std::to_string(damage)}, {"Function", function}, {"Note", damages[damage]}}));
    }
  }
  Json document = Json::Parse(files::Read(SourcePath("tests/saves/everything.json")));
  // Replaces the whole record, so the fifteen calls built above are the complete list and no call
  // of the fixture's own adds a line.
  document.At("Data").Set("PendingServerCalls", Json::Object({{"Calls", std::move(calls)}}));
  files::Replace(dataFolder_.File("savegame.json"), document.ToString());
  options_.AllowErrors = true;
  QORLogger::Factory().AddLogger(Logged());
  Logged()->Lines.clear();
  Play("ready\nwait 3");

  for (const std::string& function : functions) {
    for (std::size_t damage = 0; damage < damages.size(); ++damage) {
      const std::string id = function + "-" + std::to_string(damage);
      EXPECT_EQ(LinesWith("The stored server call " + function + " (" + id + ") is dropped: its note does not read"),
                1u)
          << id;
    }
  }
  Restart();
  Play("ready\nwait 1");
  const Json saved = Json::Parse(files::Read(dataFolder_.File("savegame.json")));
  const Json* left = saved.FindPointer("/Data/PendingServerCalls/Calls");
  // The streamed text dereferences left, but gtest evaluates it on failure alone, and the
  // condition can fail only when left is not null.
  EXPECT_TRUE(!left || left->Size() == 0) << left->ToString();
}

}  // namespace
}  // namespace lw
