#include <unistd.h>

#include <optional>
#include <string>

#include "analytics/analytics_bus.h"
#include "backend/backend_events.h"
#include "backend/connections/backend_config.h"
#include "backend/connections/http_backend_client.h"
#include "backend/connections/login.h"
#include "backend/features/account/account_connections.h"
#include "backend/features/account/login_flow.h"
#include "backend/features/account/platform_games.h"
#include "engine/files/files.h"
#include "engine/http/curl_http_client.h"
#include "engine/platform/platform.h"
#include "framework/events/event_bus.h"
#include "framework/platform/application_services.h"
#include "framework/platform/build_info.h"
#include "standins/backend/account.h"
#include "standins/backend/key_forge.h"
#include "standins/backend/lucky_games.h"
#include "standins/backend/player_data.h"
#include "standins/backend/server_state.h"
#include "standins/backend/standin_backend.h"
#include "standins/network.h"
#include "support/log_lines.h"
#include "support/standin_backend_server.h"
#include "support/test_support.h"

namespace lw {
namespace {

// Whoever the test says is logged in.
struct TestLogin final : ILoginProvider {
  // Both ids come from the one property. The calls that log in only return an id, so a test that
  // wants to be logged in sets it here itself.
  ReadOnlyProperty<std::optional<std::string>> CurrentBackendId() const override { return Id; }
  ReadOnlyProperty<std::optional<std::string>> LatestBackendId() const override { return Id; }
  ReadOnlyProperty<bool> IsLoggedIn() const override { return ReadOnlyProperty<bool>::Constant(true); }
  ReactiveProperty<std::optional<std::string>> Id;
};

struct TestDevice final : IDeviceIdProvider {
  std::string DeviceId() override { return Id; }
  std::string AnalyticsDeviceId() override { return Id; }
  std::string LegacyCloudSaveId() override { return Id; }
  // Changing this id makes the following calls come from another phone.
  std::string Id = "phone-1";
};

struct TestPlatform final : ISocialAuthenticationService {
  Promise<bool> IsAuthenticated() override { return Promise<bool>::Resolved(true); }
  // The same token whatever the device id is, so a second phone that signs in reaches the account
  // linked by the first.
  Promise<std::string> GetAuthenticationToken() override { return Promise<std::string>::Resolved("platform-7"); }
  Promise<bool> AuthenticateWithPermission() override { return Promise<bool>::Resolved(true); }
  void Logout() override {}
};

struct TestRuntime final : IRuntimePlatformService {
  PlatformKind RuntimePlatform() const override { return Kind; }
  PlatformKind Kind = PlatformKind::Desktop;
};

struct UnheardAnalytics final : IAnalyticsBus {
  void Publish(const std::string&, Json) override {}
};

// The account calls of the real client, over a socket, against the stand-in's handlers in a fresh data folder.
class AccountsOverHttp : public testing::Test {
 protected:
  AccountsOverHttp() {
    AddAccountHandlers(standIn_);
    // Short, because a request that gets no answer has to run into this limit before its call
    // ends.
    client_.TimeoutSeconds = 0.3;
  }
  // What the client and the backends registered goes before they do.
  ~AccountsOverHttp() override { owner_.Dispose(); }

  template <class T>
  std::optional<T> Await(const Promise<T>& promise) {
    // Stays empty when the call fails. For a promise of OptionalId there are two levels: the outer
    // one tells whether the call succeeded, the inner one whether there was an id or a savegame.
    std::optional<T> value;
    bool settled = false;
    promise.Then(
        owner_,
        [&](const T& result) {
          value = result;
          settled = true;
        },
        [&settled] { settled = true; });
    // Client and server share this thread, so each round lets the client run its frames and the
    // server answer. 5000 rounds with a pause of 1 ms give a call at least 5 seconds, well beyond
    // the client's limit of 0.3.
    for (int i = 0; i < 5'000 && !settled; ++i) {
      RunFrames();
      server_.Poll();
      usleep(1000);
    }
    EXPECT_TRUE(settled) << "the call is still waiting";
    return value;
  }
  bool Succeeds(const Promise<>& promise) { return Await(promise).has_value(); }

  Json Accounts() const { return Json::Parse(files::Read(folder_.File(StandInBackend::StateFile))).At("State"); }

  // Members are made in the order of their declaration and destroyed in reverse. Whatever a
  // constructor below is handed must therefore stay above it.
  TemporaryFolder folder_;
  // Before the stand-in, which reads its file from the data folder as it is made.
  bool inFolder_ = (Platform::Get().DataDir = folder_.Path(), true);
  StandInNetwork network_;
  LogLines standInLog_;
  StandInBackend standIn_{network_, standInLog_};
  StandInBackendServer server_{standIn_};
  CurlHttpClient curl_;
  TestLogin login_;
  CurrentVersion version_;
  CloudScriptRevisionProvider revision_{version_};
  CompositeDisposable owner_;
  HttpBackendClient client_{curl_,
                            server_.Url(),
                            network_,
                            revision_,
                            Lazy<ILoginProvider>([this]() -> ILoginProvider& { return login_; }),
                            standInLog_,
                            owner_};
  UnheardAnalytics analytics_;
  LogLines log_;
  TestDevice device_;
  TestPlatform platform_;
  TestRuntime runtime_;
  ReactiveEventBus bus_;
  AuthenticationBackend authentication_{client_, analytics_, log_, device_, platform_, bus_, owner_};
  LinkTransferTracker transfers_{client_, analytics_, log_, runtime_, owner_};
  BackendAccountFactory accounts_{authentication_, transfers_, log_, owner_};
  CloudSaveBackend cloud_{client_, analytics_, log_, device_, owner_};
};

TEST_F(AccountsOverHttp, LogInWithTheAccountOfTheDeviceAndMakeOneOnlyWhenThereIsNone) {
  // The call succeeds with an empty id: the device has no account yet, which is not an error.
  EXPECT_EQ(Await(authentication_.TryToLoginWithDevice()), std::optional<OptionalId>(OptionalId()));
  EXPECT_EQ(Await(accounts_.Create()), "1D000001");
  EXPECT_EQ(Await(authentication_.TryToLoginWithDevice()), std::optional<OptionalId>("1D000001"));
  // The forced login returns the existing account of phone-1. For phone-2, which has none, it
  // makes the second one, and the counter of 2 shows that no other was made.
  EXPECT_EQ(Await(authentication_.ForceLoginWithDevice()), "1D000001");
  device_.Id = "phone-2";
  EXPECT_EQ(Await(authentication_.ForceLoginWithDevice()), "1D000002");
  EXPECT_EQ(Accounts().At("Counters").At("Account").AsInt(), 2);

  // The platform's account is linked to the one logged in, and then logs in to it.
  login_.Id.Set("1D000002");
  EXPECT_TRUE(Succeeds(authentication_.LinkWithPlatform()));
  // The device is still phone-2, but the id is found through the platform's token.
  EXPECT_EQ(Await(authentication_.TryToLoginWithPlatform()), std::optional<OptionalId>("1D000002"));
  EXPECT_TRUE(log_.Lines.empty());
}

TEST_F(AccountsOverHttp, ReportAComputerThatLeavesItsAccountAsACustomDevice) {
  const std::optional<std::string> first = Await(accounts_.Create());
  login_.Id.Set(first);
  // Passing the account that is being left makes the client report a transfer. The first Create()
  // named none, so exactly one is stored.
  EXPECT_EQ(Await(accounts_.Create(first)), "1D000002");
  const Json state = Accounts();
  const Json& transfers = state.At("Accounts").At("Transfers");
  ASSERT_EQ(transfers.Size(), 1U);
  // The runtime's kind is Desktop unless a test changes it.
  EXPECT_EQ(transfers.At(0).At("AccountType").AsString(), "Custom Device");
  EXPECT_EQ(transfers.At(0).At("PreviousAccount").AsString(), "1D000001");

  for (const auto& [kind, name] :
       {std::pair{PlatformKind::Android, "Android Device"}, std::pair{PlatformKind::Ios, "iOS Device"},
        std::pair{PlatformKind::Desktop, "Custom Device"}}) {
    runtime_.Kind = kind;
    EXPECT_EQ(TransferAccountType(runtime_), name);
  }
}

TEST_F(AccountsOverHttp, AnnounceEachLinkAndUnlinkThatTheServerConfirms) {
  std::vector<std::string> heard;
  bus_.OnEvent<DeviceLinkedEvent>().Subscribe(owner_, [&] { heard.push_back("linked"); });
  bus_.OnEvent<UnlinkedDeviceIdEvent>().Subscribe(owner_, [&] { heard.push_back("device unlinked"); });
  bus_.OnEvent<UnlinkedPlatformEvent>().Subscribe(owner_, [&] { heard.push_back("platform unlinked"); });
  login_.Id.Set(Await(accounts_.Create()));
  EXPECT_EQ(Await(authentication_.TryToLinkWithDevice()), true);
  device_.Id = "phone-2";
  // phone-2 gets an account of its own, and the login moves to it. phone-1 still belongs to the
  // first account, so the plain link below is declined and only the forced one takes it over.
  login_.Id.Set(Await(authentication_.ForceLoginWithDevice()));
  device_.Id = "phone-1";
  EXPECT_EQ(Await(authentication_.TryToLinkWithDevice()), false) << "another account has it";
  EXPECT_TRUE(Succeeds(authentication_.ForceLinkWithDevice()));
  EXPECT_TRUE(Succeeds(authentication_.UnlinkDevice()));
  EXPECT_TRUE(Succeeds(authentication_.LinkWithPlatform()));
  EXPECT_TRUE(Succeeds(authentication_.UnlinkPlatform()));
  // The first link and the forced one are announced, the declined one is not, and linking the
  // platform adds no entry.
  EXPECT_EQ(heard, (std::vector<std::string>{"linked", "linked", "device unlinked", "platform unlinked"}));

  server_.Override = [](const HttpRequest&) { return LoopbackServer::Http(500, "{}"); };
  EXPECT_FALSE(Succeeds(authentication_.UnlinkDevice()));
  EXPECT_EQ(heard.size(), 4U) << "a failed call announces nothing";
}

TEST_F(AccountsOverHttp, KeepOneCloudSavegameThatOnlyTheDeviceWithTheAuthorityWrites) {
  login_.Id.Set(Await(accounts_.Create()));
  // Without a stored savegame there is nothing to be in conflict with, and the download succeeds
  // with an empty value.
  EXPECT_EQ(Await(cloud_.ConflictingSavegameExists("S1")), false);
  EXPECT_EQ(Await(cloud_.DownloadSavegame()), std::optional<OptionalId>(OptionalId()));
  // phone-1 takes the authority before it uploads. phone-2 below uploads without having taken it
  // and is refused.
  EXPECT_TRUE(Succeeds(cloud_.TakeCloudSaveAuthority("S1")));
  const std::string savegame = R"({"Id":"S1","Data":{},"Version":163})";
  EXPECT_TRUE(Succeeds(cloud_.UploadSavegame("S1", savegame)));
  // The two stars open the outcome of the call and then the optional savegame. Comparing parsed
  // JSON ignores differences in spacing.
  EXPECT_EQ(Json::Parse(**Await(cloud_.DownloadSavegame())), Json::Parse(savegame));
  EXPECT_EQ(Await(cloud_.ConflictingSavegameExists("S1")), false);
  // On the same device another savegame id is a conflict; further down the same id on another
  // device is one too.
  EXPECT_EQ(Await(cloud_.ConflictingSavegameExists("S2")), true);
  EXPECT_TRUE(log_.Lines.empty());

  // Another device of the same account sees the conflict, and may not write over the savegame.
  device_.Id = "phone-2";
  EXPECT_EQ(Await(cloud_.ConflictingSavegameExists("S1")), true);
  EXPECT_FALSE(Succeeds(cloud_.UploadSavegame("S1", R"({"Id":"S1","Data":{},"Version":1})")));
  // The refused upload is the first thing to be logged, while a conflict that is merely reported
  // logs nothing.
  EXPECT_EQ(log_.Lines.size(), 1U);
  EXPECT_EQ(Json::Parse(**Await(cloud_.DownloadSavegame())), Json::Parse(savegame));
}

// An upload that cannot be stored is not done: the savegame before it stays, in memory as on the disk.
TEST_F(AccountsOverHttp, KeepTheCloudSavegameBeforeAnUploadThatCannotBeStored) {
  login_.Id.Set(Await(accounts_.Create()));
  EXPECT_TRUE(Succeeds(cloud_.TakeCloudSaveAuthority("S1")));
  const std::string first = R"({"Id":"S1","Data":{"Cash":"1"},"Version":163})";
  // The savegame is kept as a string inside the JSON of the state, so its own escaped quotes must
  // survive being escaped once more.
  const std::string second = R"({"Id":"S1","Data":{"Cash":"2 \"and a quote\""},"Version":163})";
  EXPECT_TRUE(Succeeds(cloud_.UploadSavegame("S1", first)));
  const std::string stored = files::Read(folder_.File(StandInBackend::StateFile));

  // Only the next write fails, so the same upload can succeed when it is repeated below.
  standIn_.FailStateWrites(1);
  EXPECT_FALSE(Succeeds(cloud_.UploadSavegame("S1", second)));
  // The file is compared as raw text, so even a rewrite with the same meaning but another form
  // would show.
  EXPECT_EQ(files::Read(folder_.File(StandInBackend::StateFile)), stored);
  EXPECT_EQ(Json::Parse(**Await(cloud_.DownloadSavegame())), Json::Parse(first));

  EXPECT_TRUE(Succeeds(cloud_.UploadSavegame("S1", second)));
  EXPECT_EQ(Json::Parse(**Await(cloud_.DownloadSavegame())), Json::Parse(second));
  const Json cloud = Accounts().At("Accounts").At("Accounts").At(0).At("CloudSave");
  EXPECT_EQ(Json::Parse(cloud.At("Savegame").AsString()), Json::Parse(second));
  EXPECT_EQ(cloud.At("Device").AsString(), "phone-1");
  // Text that breaks off in the middle of the JSON is refused, and the savegame stored before it
  // remains.
  EXPECT_FALSE(Succeeds(cloud_.UploadSavegame("S1", "{\"Id\": ")));
  EXPECT_EQ(Json::Parse(**Await(cloud_.DownloadSavegame())), Json::Parse(second));
}

TEST_F(AccountsOverHttp, EndEveryCallWithoutAValueOnABadAnswer) {
  // An empty reply stands for a server that never answers, so that case ends only by the client's
  // time limit.
  const std::vector<std::pair<const char*, LoopbackServer::Reply>> cases{
      {"silent", std::nullopt},
      {"500", LoopbackServer::Http(500, R"({"Error": "the server fell over"})")},
      {"401", LoopbackServer::Http(401, "who are you")},
      {"not JSON", LoopbackServer::Http(200, "<html>")},
      {"a result of the wrong shape", LoopbackServer::Http(200, R"({"Result": 12, "Logs": []})")},
  };
  for (const auto& [name, reply] : cases) {
    server_.Override = [&reply](const HttpRequest&) { return reply; };
    log_.Lines.clear();
    // It is the outer optional that must be empty. A success that found no account would hold an
    // empty id and fail this check.
    EXPECT_FALSE(Await(authentication_.TryToLoginWithDevice())) << name;
    EXPECT_FALSE(Await(cloud_.DownloadSavegame())) << name;
    // One line for each of the two failed calls; the list is cleared before each case.
    EXPECT_EQ(log_.Lines.size(), 2U) << name;
  }
  EXPECT_FALSE(files::Exists(folder_.File(StandInBackend::StateFile)));
}

// Ids are given out in the order in which accounts are made, so the constructor below must create
// the three in exactly this order.
constexpr auto TheDevicesFirst = "1D000001";
constexpr auto ThePlatforms = "1D000002";
constexpr auto AStranger = "1D000003";

// The device's first account keeps keys and a profile; the platform's account, logged in now, took the device from it
// and keeps keys and a lucky game window of its own; a stranger keeps keys too.
class ServerStateMoves : public AccountsOverHttp {
 protected:
  // The order of the steps matters: the accounts come first, then the first device changes its
  // account, and only then is state stored under their ids.
  ServerStateMoves() {
    HandlePlayerDataCalls(standIn_);
    HandleKeyForgeCalls(standIn_, serverState_);
    HandleLuckyGameCalls(standIn_, serverState_);
    EXPECT_EQ(Await(accounts_.Create()), TheDevicesFirst);
    device_.Id = "phone-2";
    EXPECT_EQ(Await(authentication_.ForceLoginWithDevice()), ThePlatforms);
    // Linking applies to the account that is logged in, so the login is set before the platform is
    // linked.
    login_.Id.Set(ThePlatforms);
    EXPECT_TRUE(Succeeds(authentication_.LinkWithPlatform()));
    device_.Id = "phone-3";
    EXPECT_EQ(Await(authentication_.ForceLoginWithDevice()), AStranger);
    // The first device signs in to the platform, and moves to its account.
    device_.Id = "phone-1";
    EXPECT_EQ(Await(authentication_.TryToLoginWithPlatform()), std::optional<OptionalId>(ThePlatforms));
    // The login is still the platform's account, so this takes phone-1 away from the first
    // account. That change of hands is what entitles the caller to the first account's state.
    EXPECT_TRUE(Succeeds(authentication_.ForceLinkWithDevice()));

    standIn_.SetState("KeyForge", Json::Parse(R"({"1D000001": {"BronzeKeys": 7, "SilverKeys": 8, "GoldKeys": 9},
                                                 "1D000002": {"BronzeKeys": 1}, "1D000003": {"GoldKeys": 4}})"));
    standIn_.SetState("Profiles", Json::Parse(R"({"1D000001": {"DisplayName": "Ida Pick"}})"));
    standIn_.SetState("LuckyGames", Json::Parse(R"({"1D000002": {"FirstLogin": "2026-01-05T10:00:00Z"}})"));
    // A remembered answer, stored under the account's id and the id of the call, so that a move
    // has to carry it over as well.
    standIn_.SetState("Answers", Json::Parse(R"({"1D000001/x": {"Function": "consumeKeys", "Status": 409,
                                                 "Body": "{}"}})"));
    SetMigrationMode(StandInMigrationMode::Working);
  }
  std::string Stored() const { return files::Read(folder_.File(StandInBackend::StateFile)); }
  // There are three outcomes: true when the state is moved, false when the move is declined, and
  // no value when the call fails or is refused.
  std::optional<bool> Move(const std::string& from, const std::string& to) {
    return Await(cloud_.DoServerMigration(from, to));
  }

  StandInServerState serverState_{standIn_};
};

TEST_F(ServerStateMoves, GiveTheNewAccountAllThatTheOldKeptInThePlaceOfItsOwnAndDoItOnce) {
  EXPECT_EQ(Move(TheDevicesFirst, ThePlatforms), true);
  const Json state = Json::Parse(Stored()).At("State");
  // The old account's keys replace the new one's and are not added to them: BronzeKeys becomes 7,
  // not 7 + 1 = 8. The stranger's entry is untouched.
  EXPECT_EQ(state.At("KeyForge"), Json::Parse(R"({"1D000003": {"GoldKeys": 4},
                                                 "1D000002": {"BronzeKeys": 7, "SilverKeys": 8, "GoldKeys": 9}})"));
  EXPECT_EQ(state.At("Profiles"), Json::Parse(R"({"1D000002": {"DisplayName": "Ida Pick"}})"));
  EXPECT_EQ(state.At("LuckyGames"), Json::Object()) << "the old account had no window, so the new one has none";
  // A call that the old account asked is still carried out once when the new one asks it again.
  EXPECT_TRUE(state.At("Answers").Has("1D000002/x"));
  EXPECT_FALSE(state.At("Answers").Has("1D000001/x"));

  // Asked again, even without the id of the first ask, the state is found moved already.
  const std::string moved = Stored();
  EXPECT_EQ(Move(TheDevicesFirst, ThePlatforms), true);
  // The file is the same to the letter, so the second ask has neither moved nor recorded anything
  // further.
  EXPECT_EQ(Stored(), moved);
  EXPECT_TRUE(log_.Lines.empty());
}

// Only the state of an account whose device the caller took, moved nowhere else, and only to the caller's own: the
// answer is the same for an id that does not exist, so that it tells nobody which do.
TEST_F(ServerStateMoves, MoveNothingOfAnAccountThatIsNotTheCallersToTake) {
  const std::string before = Stored();
  // An id that does not exist, an account whose device the caller never took, and the caller's own
  // account all get the same answer.
  for (const char* from : {"1D0000FF", AStranger, ThePlatforms}) EXPECT_EQ(Move(from, ThePlatforms), false) << from;
  // The calls refused here end without a value, unlike the declined ones above, which answer
  // false.
  EXPECT_EQ(Move("", ThePlatforms), std::nullopt) << "refused: no account named";
  EXPECT_EQ(Move(TheDevicesFirst, AStranger), std::nullopt) << "refused: the state goes to the caller alone";
  EXPECT_EQ(Stored(), before);
}

TEST_F(ServerStateMoves, DeclineOrFailEveryMoveInTheirModesAndMoveNothing) {
  const std::string before = Stored();
  SetMigrationMode(StandInMigrationMode::Declines);
  EXPECT_EQ(Move(TheDevicesFirst, ThePlatforms), false);
  SetMigrationMode(StandInMigrationMode::Failing);
  EXPECT_EQ(Move(TheDevicesFirst, ThePlatforms), std::nullopt);
  EXPECT_EQ(Stored(), before);
  SetMigrationMode(StandInMigrationMode::Working);
  // The move still succeeds afterwards, so neither of the two modes has marked the state as moved.
  EXPECT_EQ(Move(TheDevicesFirst, ThePlatforms), true);
}

// A move whose change cannot be stored is not done, in memory as on the disk, and the next ask does all of it.
TEST_F(ServerStateMoves, LeaveNothingHalfMovedWhenTheChangeCannotBeStored) {
  const std::string before = Stored();
  const Json forges = standIn_.State("KeyForge");
  standIn_.FailStateWrites(1);
  EXPECT_EQ(Move(TheDevicesFirst, ThePlatforms), std::nullopt);
  EXPECT_EQ(Stored(), before);
  EXPECT_EQ(standIn_.State("KeyForge"), forges);
  // The first account's note of where its state went must be undone as well, or the next ask would
  // take the move for done.
  EXPECT_EQ(standIn_.State("Accounts").At("Accounts").At(0).At("StateMovedTo").AsString(), "");
  EXPECT_EQ(Move(TheDevicesFirst, ThePlatforms), true);
  // 9 are the old account's gold keys; the new account had none of its own.
  EXPECT_EQ(standIn_.State("KeyForge").At(ThePlatforms).At("GoldKeys").AsInt(), 9);
}

}  // namespace
}  // namespace lw
