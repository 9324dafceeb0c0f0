#include <string>
#include <vector>

#include "backend/connections/login.h"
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
  Play("see \"Online Progress Not Moved\"\nsee \"To have them moved, write to Support in the settings.\"");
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
  // The server's answer to the move is `{}`, which says nothing of it.
  bool SaysNothing;
  // Whether the move is noted in the savegame by the end of the run; with the answers lost, the authority's too, the
  // move waits for the next start to begin.
  bool Noted;
  // What the savegame's log counts as an error of the server's.
  const char* Error;
};

void PrintTo(const UnansweredMove& move, std::ostream* out) {
  *out << move.Name;
}

class AnUnansweredMove : public ServerStateMigrationTest, public testing::WithParamInterface<UnansweredMove> {};

// The player hears that the move comes later; the next start moves the state once, without asking the player again.
TEST_P(AnUnansweredMove, IsSettledByTheNextStart) {
  const UnansweredMove& move = GetParam();
  ConnectTheGameServices();
  StandIn().SetMode(move.Backend);
  SetMigrationMode(move.Migration);
  if (move.SaysNothing) {
    StandIn().Handle("migrateServerState", [](const StandInRequest&) { return StandInReply{Json::Object()}; });
  }
  if (*move.Error) Play("expect-error \"" + std::string(move.Error) + "\"");
  KeepTheDevices();
  Play("wait 10\nsee \"The game tries again later.\"");
  // The server answers as it should from here on, and no longer recalls the answer that it gave to the move's id.
  if (move.SaysNothing) {
    AddAccountHandlers(StandIn());
    StandIn().SetState("Answers", Json::Object());
  }
  EXPECT_EQ(PendingCalls(), move.Noted ? 1u : 0u);
  EXPECT_EQ(PartsKeptFor(TheDevices).size(), std::size(PerPlayerParts));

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
                         testing::Values(UnansweredMove{"AnswersLost", StandInBackendMode::LosesAnswers,
                                                        StandInMigrationMode::Working, false, false, ""},
                                         UnansweredMove{"ServerFailed", StandInBackendMode::Working,
                                                        StandInMigrationMode::Failing, false, true,
                                                        "Server Error: migrateServerState"},
                                         UnansweredMove{"AnswerSaysNothing", StandInBackendMode::Working,
                                                        StandInMigrationMode::Working, true, true, ""}),
                         [](const auto& info) { return std::string(info.param.Name); });

class OneFailedWrite : public ServerStateMigrationTest, public testing::WithParamInterface<int> {
 protected:
  // A call that the server fails with 503 logs an error of the server's, whichever call it is.
  void SetUp() override {
    options_.AllowErrors = true;
    ServerStateMigrationTest::SetUp();
  }
};

// The stand-in fails one write of its state, the n-th from the sign-in on, and answers that call with 503; the game
// plays on, is closed and started again. Whichever call met the failure, the player either is asked the choice again
// with nothing moved, or plays the device's progress with the keys that its account holds on the server, and never
// the cloud's progress with the device's keys.
TEST_P(OneFailedWrite, LeavesTheChoiceOpenOrTheKeysWithTheSavegame) {
  StandIn().FailStateWrites(1, GetParam());
  Play("tap SettingsButton\nwait 0.5\ntap EditorPlatformConnectButton\nwait 3");
  if (Play("screen").find("Which Progress?") != std::string::npos) KeepTheDevices();
  Play("wait 5");
  EXPECT_EQ(StandIn().FailingStateWrites(), 0) << "no write failed";

  for (int start = 0; start < 2; ++start) {
    Restart();
    Play("ready\nwait 4");
  }
  const std::string screen = Play("screen");
  if (screen.find("Which Progress?") != std::string::npos) {
    EXPECT_EQ(KeysOnTheServer(TheDevices), TheDevicesKeys);
    EXPECT_EQ(KeysOnTheServer(ThePlatforms), (std::vector<std::int64_t>{1, 0, 0}));
    return;
  }
  const std::string account = Player().ServerStateBackendId;
  EXPECT_EQ(Resolve<ILoginProvider>().CurrentBackendId().Value(), account);
  EXPECT_EQ(KeysOnTheServer(account.c_str()), TheDevicesKeys);
  EXPECT_EQ(Keys(), TheDevicesKeys);
  EXPECT_EQ(PendingCalls(), 0u);
  EXPECT_EQ(screen.find("Online Progress Not Moved"), std::string::npos);
}

INSTANTIATE_TEST_SUITE_P(EachStep, OneFailedWrite, testing::Range(0, 7));

// The device's savegame is refused nothing when the sign-in's move fails: the game stays with the device's account,
// says so, and offers the sign-in, which moves the device once the server can store it.
TEST_F(ServerStateMigrationTest, AMoveOfTheDeviceThatTheServerCannotStoreChangesNoAccount) {
  StandIn().FailStateWrites(1);
  Play("tap SettingsButton\nwait 0.5\ntap EditorPlatformConnectButton\nwait 3\nno \"Which Progress?\"");
  Play("see \"so nothing changed. Connect to try again.\"");
  EXPECT_EQ(Resolve<ILoginProvider>().CurrentBackendId().Value(), TheDevices);
  EXPECT_EQ(Player().ServerStateBackendId, TheDevices);
  EXPECT_EQ(KeysOnTheServer(TheDevices), TheDevicesKeys);

  Play("tap ConnectButton\nwait 3\nsee \"Which Progress?\"");
  KeepTheDevices();
  EXPECT_EQ(Player().ServerStateBackendId, ThePlatforms);
  EXPECT_EQ(KeysOnTheServer(ThePlatforms), TheDevicesKeys);
}

struct ReachCase {
  const char* Name;
  SavegameAccountInRun Account;
  bool OutOfReach;
};

void PrintTo(const ReachCase& reach, std::ostream* out) {
  *out << reach.Name;
}

class TheSavegamesAccount : public testing::TestWithParam<ReachCase> {};

// Each condition that fails alone keeps the savegame's account within reach.
TEST_P(TheSavegamesAccount, IsOutOfReachOnlyWhenEveryConditionHolds) {
  EXPECT_EQ(IsOutOfReach(GetParam().Account), GetParam().OutOfReach);
}

constexpr auto Lost = "1D000003";
constexpr auto Made = "1D000009";
const SavegameAccountInRun Beyond{.Named = Lost, .First = Made, .MadeForTheDevice = Made, .Current = Made};

SavegameAccountInRun With(SavegameAccountInRun account, void (*change)(SavegameAccountInRun&)) {
  change(account);
  return account;
}

INSTANTIATE_TEST_SUITE_P(
    Cases, TheSavegamesAccount,
    testing::Values(
        ReachCase{"AllHold", Beyond, true},
        ReachCase{"TheDeviceHadAnAccount",
                  With(Beyond, [](SavegameAccountInRun& a) { a.MadeForTheDevice = std::nullopt; }), false},
        ReachCase{"TheRunMadeAnotherLater",
                  With(Beyond, [](SavegameAccountInRun& a) { a.MadeForTheDevice = "1D000010"; }), false},
        ReachCase{"ItNamesTheDevicesOwn",
                  With(Beyond,
                       [](SavegameAccountInRun& a) {
                         a.Named = Made;
                         a.Current = "1D000010";
                       }),
                  false},
        ReachCase{"ItNamesTheOneLoggedIn", With(Beyond, [](SavegameAccountInRun& a) { a.Current = Lost; }), false},
        ReachCase{"AMoveIsUnderWay", With(Beyond, [](SavegameAccountInRun& a) { a.MovePending = true; }), false}),
    [](const auto& info) { return std::string(info.param.Name); });

}  // namespace
}  // namespace lw
