#include <string>
#include <vector>

#include "backend/features/account/server_state_migration.h"
#include "engine/files/files.h"
#include "engine/json/json.h"
#include "savegame/model/player_records.h"
#include "savegame/model/savegame.h"
#include "savegame/model/savegame_provider.h"
#include "savegame/model/service_records.h"
#include "standins/backend/account.h"
#include "standins/backend/standin_backend.h"
#include "support/game_test.h"
#include "support/source_path.h"

namespace lw {
namespace {

constexpr auto ThePlatforms = "1D000007";
constexpr auto TheDevices = "1D000008";
// Every part of the stand-in's state that it keeps per player.
constexpr const char* PerPlayerParts[] = {"KeyForge",   "Expeditions", "LuckyGames", "Profiles",
                                          "Statistics", "ItemTickets", "Social"};

// The device plays a new game under an account of its own, for which the server keeps keys 7, 8 and 9 and something
// in every other part; the platform's account has a richer savegame in the cloud, and a key of its own.
class ServerStateMigrationTest : public GameTest {
 protected:
  void SetUp() override {
    files::Replace(dataFolder_.File(StandInBackend::StateFile),
                   files::Read(SourcePath("tests/saves/standin_cloud_richer.json")));
    Play("ready\nwait 2");
    for (const char* part : PerPlayerParts) {
      Json players = StandIn().State(part).IsObject() ? StandIn().State(part) : Json::Object();
      players.Set(TheDevices, Json::Object({{"Staged", part}}));
      StandIn().SetState(part, std::move(players));
    }
    StandIn().SetState("KeyForge", Json::Parse(R"({"1D000008": {"BronzeKeys": 7, "SilverKeys": 8, "GoldKeys": 9},
                                                  "1D000007": {"BronzeKeys": 1}})"));
    StandIn().SetState("Profiles", Json::Parse(R"({"1D000008": {"DisplayName": "Ida Pick"}})"));
    SetMigrationMode(StandInMigrationMode::Working);
  }
  StandInBackend& StandIn() { return Resolve<StandInBackend>(); }
  void ConnectTheGameServices() {
    Play("tap SettingsButton\nwait 0.5\ntap EditorPlatformConnectButton\nwait 2\nsee \"Which Progress?\"");
  }
  void KeepTheDevices() { Play("tap LocalSummary/ChooseButton\nwait 0.5\ntap ConfirmButton\nwait 3"); }
  std::vector<std::int64_t> Keys() {
    std::vector<std::int64_t> amounts;
    for (const auto& key : Resolve<ISavegameProvider>().Current().Resources->Keys) amounts.push_back(key->KeyAmount);
    return amounts;
  }
  std::vector<std::int64_t> KeysOnTheServer(const char* account) {
    const Json& forge = StandIn().State("KeyForge").At(account);
    std::vector<std::int64_t> amounts;
    for (const char* kind : {"BronzeKeys", "SilverKeys", "GoldKeys"}) {
      const Json* amount = forge.Find(kind);
      amounts.push_back(amount ? amount->AsInt64() : 0);
    }
    return amounts;
  }
  std::vector<std::string> PartsKeptFor(const char* account) {
    std::vector<std::string> parts;
    for (const char* part : PerPlayerParts) {
      if (StandIn().State(part).Has(account)) parts.emplace_back(part);
    }
    return parts;
  }
  const PlayerDataSavegame& Player() { return *Resolve<ISavegameProvider>().Current().PlayerData; }
  size_t PendingCalls() { return Resolve<ISavegameProvider>().Current().PendingServerCalls->Calls.size(); }

  const std::vector<std::int64_t> TheDevicesKeys{7, 8, 9};
};

TEST_F(ServerStateMigrationTest, KeepingTheDevicesProgressTakesAllThatTheServerKeptForItsAccountAlong) {
  EXPECT_EQ(Player().ServerStateBackendId, TheDevices);
  ConnectTheGameServices();
  KeepTheDevices();
  EXPECT_EQ(Keys(), TheDevicesKeys);
  EXPECT_EQ(KeysOnTheServer(ThePlatforms), TheDevicesKeys);
  EXPECT_EQ(PartsKeptFor(TheDevices), std::vector<std::string>{});
  EXPECT_EQ(StandIn().State("Profiles").At(ThePlatforms).At("DisplayName").AsString(), "Ida Pick");
  EXPECT_EQ(Player().ServerStateBackendId, ThePlatforms);
  EXPECT_EQ(PendingCalls(), 0u);

  Restart();
  Play("ready\nwait 3\nno \"Which Progress?\"\nno \"Online Progress Not Moved\"");
  EXPECT_EQ(Keys(), TheDevicesKeys);
}

TEST_F(ServerStateMigrationTest, ChoosingTheCloudsProgressMovesNothing) {
  ConnectTheGameServices();
  Play("tap RemoteSummary/ChooseButton\nwait 3\nready");
  EXPECT_EQ(KeysOnTheServer(TheDevices), TheDevicesKeys);
  EXPECT_EQ(KeysOnTheServer(ThePlatforms), (std::vector<std::int64_t>{1, 0, 0}));
  EXPECT_EQ(PartsKeptFor(TheDevices).size(), std::size(PerPlayerParts));
  EXPECT_EQ(Keys(), (std::vector<std::int64_t>{1, 0, 0}));
  EXPECT_EQ(Player().ServerStateBackendId, ThePlatforms);
  EXPECT_EQ(PendingCalls(), 0u);
}

// The server said no: the player is told that the state stays behind, and nothing asks again.
TEST_F(ServerStateMigrationTest, AMoveThatTheServerDeclinesIsSaidAndFinal) {
  SetMigrationMode(StandInMigrationMode::Declines);
  ConnectTheGameServices();
  KeepTheDevices();
  Play("see \"Online Progress Not Moved\"\nsee \"They stay with your previous account.\"");
  EXPECT_EQ(KeysOnTheServer(TheDevices), TheDevicesKeys);
  EXPECT_EQ(PendingCalls(), 0u);

  SetMigrationMode(StandInMigrationMode::Working);
  Restart();
  Play("ready\nwait 3\nno \"Which Progress?\"\nno \"Online Progress Not Moved\"");
  EXPECT_EQ(KeysOnTheServer(TheDevices), TheDevicesKeys);
}

// The server no longer knows the device: the account that it makes for it takes the savegame as it is, and the state
// of the savegame's earlier account, which the device cannot reach, is not asked for.
TEST_F(ServerStateMigrationTest, ASavegameWhoseAccountTheServerLostTakesTheNewOneAndAsksNothing) {
  Restart();
  Json forgotten = Json::Parse(files::Read(SourcePath("tests/saves/standin_cloud_richer.json")));
  forgotten.At("State").At("Counters").Set("Account", 8);
  files::Replace(dataFolder_.File(StandInBackend::StateFile), forgotten.ToString());
  Play("ready\nwait 3\nno \"Online Progress Not Moved\"");
  EXPECT_EQ(Player().ServerStateBackendId, "1D000009");
  EXPECT_EQ(PendingCalls(), 0u);
}

struct UnansweredMove {
  const char* Name;
  StandInBackendMode Backend;
  StandInMigrationMode Migration;
  // Whether the server carried the move out, its answer lost.
  bool Moved;
  // What the savegame's log counts as an error of the server's.
  const char* Error;
};

void PrintTo(const UnansweredMove& move, std::ostream* out) {
  *out << move.Name;
}

class AnUnansweredMove : public ServerStateMigrationTest, public testing::WithParamInterface<UnansweredMove> {};

// The player hears that the move comes later; the note stays, and the next start asks again with its id and settles
// it once, without asking the player again.
TEST_P(AnUnansweredMove, IsSettledByTheNextStart) {
  const UnansweredMove& move = GetParam();
  ConnectTheGameServices();
  StandIn().SetMode(move.Backend);
  SetMigrationMode(move.Migration);
  if (*move.Error) Play("expect-error \"" + std::string(move.Error) + "\"");
  KeepTheDevices();
  Play("wait 10\nsee \"The game tries again later.\"");
  EXPECT_EQ(PendingCalls(), 1u);
  EXPECT_EQ(PartsKeptFor(TheDevices).empty(), move.Moved);

  StandIn().SetMode(StandInBackendMode::Working);
  SetMigrationMode(StandInMigrationMode::Working);
  Restart();
  Play("ready\nwait 4\nno \"Which Progress?\"");
  EXPECT_EQ(PendingCalls(), 0u);
  EXPECT_EQ(Keys(), TheDevicesKeys);
  EXPECT_EQ(KeysOnTheServer(ThePlatforms), TheDevicesKeys);
  EXPECT_EQ(PartsKeptFor(TheDevices), std::vector<std::string>{});
}

INSTANTIATE_TEST_SUITE_P(Cases, AnUnansweredMove,
                         testing::Values(UnansweredMove{"AnswerLost", StandInBackendMode::LosesAnswers,
                                                        StandInMigrationMode::Working, true, ""},
                                         UnansweredMove{"ServerFailed", StandInBackendMode::Working,
                                                        StandInMigrationMode::Failing, false,
                                                        "Server Error: migrateServerState"}),
                         [](const auto& info) { return std::string(info.param.Name); });

}  // namespace
}  // namespace lw
