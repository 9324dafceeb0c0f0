#include <algorithm>
#include <string>

#include "backend/connections/login.h"
#include "backend/features/account/accounts.h"
#include "backend/features/account/cloud_save_services.h"
#include "engine/files/files.h"
#include "engine/json/json.h"
#include "engine/scene/stage.h"
#include "engine/ui/label.h"
#include "savegame/model/player_records.h"
#include "savegame/model/savegame.h"
#include "savegame/model/savegame_provider.h"
#include "savegame/model/service_records.h"
#include "savegame/storage/cloud_copy_hold.h"
#include "savegame/storage/savegame_files.h"
#include "standins/backend/standin_backend.h"
#include "support/game_test.h"
#include "support/log_lines.h"
#include "support/source_path.h"

namespace lw {
namespace {

// The platform's account has a cloud savegame from another phone, staged in the stand-in's state.
class CloudSaveTest : public GameTest {
 protected:
  void StageCloudSavegame(const Json& savegame) {
    Json staged = Json::Parse(files::Read(SourcePath("tests/saves/standin_cloud_richer.json")));
    Json account = staged.At("State").At("Accounts").At("Accounts").At(0);
    Json cloud = account.At("CloudSave");
    cloud.Set("Savegame", savegame);
    account.Set("CloudSave", cloud);
    Json accounts = Json::Object({{"Accounts", Json::Array({account})}});
    Json state = staged.At("State");
    state.Set("Accounts", accounts);
    staged.Set("State", state);
    files::Replace(dataFolder_.File(StandInBackend::StateFile), staged.ToIndentedString());
  }
  Json StagedRicherSavegame() const {
    return Json::Parse(files::Read(SourcePath("tests/saves/standin_cloud_richer.json")))
        .At("State")
        .At("Accounts")
        .At("Accounts")
        .At(0)
        .At("CloudSave")
        .At("Savegame");
  }
  // The server keeps the savegame as the text that was uploaded.
  std::string CloudSavegameNow() const {
    const Json state = Json::Parse(files::Read(dataFolder_.File(StandInBackend::StateFile)));
    return state.At("State").At("Accounts").At("Accounts").At(0).At("CloudSave").At("Savegame").AsString();
  }
  void Connect() { Play("ready\nwait 1\ntap SettingsButton\nwait 0.5\ntap EditorPlatformConnectButton\nwait 2"); }
  // The device's savegame, which it uploaded to its own account, is cut at a tenth of its bytes while the game is
  // closed, and its backup is gone: the cloud's copy is the only whole one.
  void CutTheSavegameWithTheCloudsCopyWhole() {
    UseSavegame("everything.json");
    Play("ready\nwait 3");
    ASSERT_TRUE(Resolve<CloudSaveSynchronizer>().HasAuthority());
    Restart();
    const std::string text = files::Read(dataFolder_.File("savegame.json"));
    files::Replace(dataFolder_.File("savegame.json"), text.substr(0, text.size() / 10));
    files::Remove(dataFolder_.File("savegame_bkp.json"));
  }
  static constexpr const char* ThePartPlayed =
      "expect-error \"Can't parse json into JObject\"\nexpect-error \"Loading Savegame failed with Error\"\n"
      "expect-error \"Could not read file!\"\nready\nwait 3";
  bool Held() const { return files::Exists(dataFolder_.File(CloudCopyHold::FileName)); }
  size_t CloudMines() const { return Json::Parse(CloudSavegameNow()).At("Data").At("Mines").Size(); }
  std::string Text(const std::string& path) { return Stage::Get().Find(path)->Get<Label>()->Text(); }
};

TEST_F(CloudSaveTest, ShowTheCloudsNetWorthsAsFarAsItHasThemAndNoneBeyond) {
  StageCloudSavegame(StagedRicherSavegame());  // three of the six
  Connect();
  Play("see \"Which Progress?\"");
  EXPECT_EQ(Text("RemoteSummary/BodyBackground/NetWorthItemList/NetWorthRegular/Value"), "100K");
  EXPECT_EQ(Text("RemoteSummary/BodyBackground/NetWorthItemList/NetWorthFire/Value"), "0");
  EXPECT_EQ(Text("RemoteSummary/BodyBackground/NetWorthItemList/NetWorthAncient/Value"), "0");
  EXPECT_EQ(Text("LocalSummary/BodyBackground/NetWorthItemList/NetWorthRegular/Value"), "10");
}

TEST_F(CloudSaveTest, ATooltipPointsAtWhatWasTappedAndGoesAtTheNextPressOrAfterFiveSeconds) {
  StageCloudSavegame(StagedRicherSavegame());
  Connect();
  const std::string row = "RemoteSummary/BodyBackground/NetWorthItemList/NetWorthIce";
  Play("tap " + row + "\nwait 1\nsee \"Ice Cash\"");
  const Vec2 tip = Stage::Get().Find("SavegameDecisionInfo/Tip")->ScreenPosition();
  const Vec2 icon = Stage::Get().Find(row + "/Icon")->ScreenRect().Center();
  EXPECT_NEAR(tip.X, icon.X, 0.5);
  EXPECT_NEAR(tip.Y, icon.Y, 0.5);
  Play("wait 3.5\nsee \"Ice Cash\"\nwait 1\nno \"Ice Cash\"");

  Play("tap RemoteSummary/HeaderBackground/HeaderTooltipButton\nwait 1\nsee \"This progress is saved in the cloud.\"");
  Play("tap 270 5\nwait 0.6\nno \"This progress is saved in the cloud.\"\nsee \"Which Progress?\"");
}

TEST_F(CloudSaveTest, LeaveTheGameAndTheCloudAsTheyAreForACloudSavegameThatIsNoSavegame) {
  Json noVersion = StagedRicherSavegame();
  noVersion.Set("Version", 0);
  Json wrongShape = StagedRicherSavegame();
  wrongShape.Set("Data", Json::Array({1, 2}));
  for (const Json& staged : {noVersion, wrongShape, Json::Array({1, 2, 3})}) {
    StageCloudSavegame(staged);
    Play("ready");
    const std::string local = Resolve<ISavegameProvider>().Current().Id;
    Connect();
    Play("no \"Which Progress?\"");
    EXPECT_EQ(Resolve<ISavegameProvider>().Current().Id, local);
    EXPECT_EQ(Resolve<ISavegameProvider>().Current().Statistics->NetWorths.at(0), 10) << staged.ToString();
    EXPECT_FALSE(Resolve<CloudSaveSynchronizer>().HasAuthority()) << staged.ToString();
    EXPECT_EQ(CloudSavegameNow(), staged.ToString());
    Restart();
  }
}

TEST_F(CloudSaveTest, KeepANewerGamesCloudSavegameForWhenTheGameIsUpdated) {
  Json newer = StagedRicherSavegame();
  newer.Set("Version", Savegame::CurrentVersion + 1);
  StageCloudSavegame(newer);
  Connect();
  Play("see \"Cloud progress could not be loaded\"\nno \"Which Progress?\"");
  Wait(CloudSaveSynchronizer::UploadSeconds + 1);
  EXPECT_FALSE(Resolve<CloudSaveSynchronizer>().HasAuthority());
  EXPECT_EQ(CloudSavegameNow(), newer.ToString());
}

// The savegame's log names an upload that the server spoilt, but not one that found no server.
TEST_F(CloudSaveTest, AnUploadThatTheServerSpoilsIsLoggedButALostConnectionIsNot) {
  Connect();
  ASSERT_TRUE(Resolve<CloudSaveSynchronizer>().HasAuthority());
  auto log = std::make_shared<LogLines>();
  QORLogger::Factory().AddLogger(log);
  const auto networkErrors = [&log] {
    return std::ranges::count_if(
        log->Lines, [](const std::string& line) { return line.starts_with("Network exception with status code"); });
  };
  Resolve<StandInBackend>().SetMode(StandInBackendMode::Down);
  Wait(CloudSaveSynchronizer::UploadSeconds + 1);
  EXPECT_EQ(networkErrors(), 0);
  // Other calls find no server either, and the game logs in again once the server is back.
  Resolve<StandInBackend>().SetMode(StandInBackendMode::Working);
  Wait(CloudSaveSynchronizer::UploadSeconds + 1);
  ASSERT_TRUE(Resolve<CloudSaveSynchronizer>().HasAuthority());
  Play("expect-error \"Network exception with status code\"");
  Resolve<StandInBackend>().SetMode(StandInBackendMode::Rubbish);
  Wait(CloudSaveSynchronizer::UploadSeconds + 1);
  EXPECT_GE(networkErrors(), 1);
}

// A change of mine or a reload takes the panel down with its level; the question stands, and comes again.
// A savegame that the cloud could not give back whole stays on the device: the cloud keeps the last copy it can. The
// savegame's own bounds allow one far longer: here its A/B tests and paid tickets, each text a run of escapes.
TEST_F(CloudSaveTest, ASavegameLongerThanTheCloudCanGiveBackIsNotUploaded) {
  Connect();
  ASSERT_TRUE(Resolve<CloudSaveSynchronizer>().HasAuthority());
  Wait(CloudSaveSynchronizer::UploadSeconds + 1);
  const std::string uploaded = CloudSavegameNow();
  Savegame& savegame = Resolve<ISavegameProvider>().Current();
  const std::string escapes(256, '\x01');
  savegame.AbTests.clear();
  for (size_t test = 0; test < AbTestDataSavegame::MostKept; ++test) {
    AddRecord(savegame.AbTests, AbTestDataSavegame{.Name = escapes,
                                                   .Group = escapes,
                                                   .FeaturePayload = std::string(4096, '\x01'),
                                                   .MainResponse = escapes,
                                                   .TargetResponseValue = escapes,
                                                   .TargetSampleSize = escapes,
                                                   .SignificanceCriteria = escapes});
  }
  savegame.ItemTickets->GrantedTicketIds.assign(ItemTicketSavegame::MostGrantedTicketIds, std::string(128, '\x01'));
  auto log = std::make_shared<LogLines>();
  QORLogger::Factory().AddLogger(log);
  Wait(CloudSaveSynchronizer::UploadSeconds + 1);
  EXPECT_EQ(CloudSavegameNow(), uploaded);
  EXPECT_TRUE(std::ranges::any_of(log->Lines, [](const std::string& line) {
    return line.find("longer than the cloud can give back") != line.npos;
  }));
}

TEST_F(CloudSaveTest, TheChoiceComesAgainAfterAReloadTookItsPanelDown) {
  StageCloudSavegame(StagedRicherSavegame());
  Connect();
  Play("see \"Which Progress?\"");
  Reload();
  Play("ready\nwait 1\nsee \"Which Progress?\"\ntap RemoteSummary/ChooseButton\nwait 1\nready");
  EXPECT_EQ(Resolve<ISavegameProvider>().Current().Statistics->NetWorths.at(0), 100000);
}

// The cloud's amounts are held to the bounds of every stored amount.
TEST_F(CloudSaveTest, ACloudSavegameOfBoundlessSuperCashIsHeldToTheBounds) {
  Json rich = StagedRicherSavegame();
  Json data = rich.At("Data");
  Json resources = data.At("Resources");
  resources.Set("SuperCash", 1e308);
  data.Set("Resources", resources);
  rich.Set("Data", data);
  StageCloudSavegame(rich);
  Connect();
  Play("tap RemoteSummary/ChooseButton\nwait 1\nready");
  EXPECT_EQ(Resolve<ISavegameProvider>().Current().Resources->SuperCash, 9'007'199'254'740'992.0);
}

TEST_F(GameTest, LogInWithOneAccountAcrossReconnectionsAndRestarts) {
  Play("ready\nwait 1");
  const OptionalId first = Resolve<ILoginProvider>().CurrentBackendId().Value();
  EXPECT_EQ(first, "1D000001");
  Play("offline\nwait 3\nonline\nwait 3");
  EXPECT_EQ(Resolve<ILoginProvider>().CurrentBackendId().Value(), first);
  Restart();
  Play("ready\nwait 1");
  EXPECT_EQ(Resolve<ILoginProvider>().CurrentBackendId().Value(), first);
  const Json state = Json::Parse(files::Read(dataFolder_.File(StandInBackend::StateFile)));
  EXPECT_EQ(state.At("State").At("Accounts").At("Accounts").Size(), 1U);
  EXPECT_TRUE(Resolve<CloudSaveSynchronizer>().HasAuthority());
}

// The login is answered while the game builds its first screen; the savegame goes up only once that screen is shown.
TEST_F(CloudSaveTest, ALoginDuringTheBuildUploadsOnceTheFirstScreenIsShown) {
  // The authority taken, the cloud's savegame stands as null until the first upload.
  const auto cloudHoldsAny = [this] {
    const Json state = Json::Parse(files::Read(dataFolder_.File(StandInBackend::StateFile)));
    return state.At("State").At("Accounts").At("Accounts").At(0).At("CloudSave").At("Savegame").IsString();
  };
  // Consent given before, as at any later start: no panel holds the first screen back.
  files::Replace(dataFolder_.File("preferences.json"), R"({"Ints": {"GdprConsentProvided": 1}})");
  Play("ready");
  ASSERT_TRUE(Resolve<CloudSaveSynchronizer>().HasAuthority());
  EXPECT_FALSE(cloudHoldsAny());
  Wait(0.5);
  ASSERT_TRUE(cloudHoldsAny());
  EXPECT_EQ(Json::Parse(CloudSavegameNow()).At("Id").AsString(), Resolve<ISavegameProvider>().Current().Id);
}

// An upload whose answer is lost reached the cloud all the same, and the game keeps nothing of it: the next start finds
// its own savegame in the cloud, asks no choice, takes the authority again and uploads again, on the same account.
TEST_F(CloudSaveTest, AnUploadWhoseAnswerIsLostIsSentAgainWithoutAChoice) {
  Play("ready\nwait 3");
  ASSERT_TRUE(Resolve<CloudSaveSynchronizer>().HasAuthority());
  const std::string id = Resolve<ISavegameProvider>().Savegame().Value()->Id;
  Resolve<StandInBackend>().SetMode(StandInBackendMode::LosesAnswers);
  Wait(CloudSaveSynchronizer::UploadSeconds + 12);
  EXPECT_EQ(Json::Parse(CloudSavegameNow()).At("Id").AsString(), id);

  Resolve<StandInBackend>().SetMode(StandInBackendMode::Working);
  Restart();
  Play("ready\nwait 3\nno \"Which Progress?\"");
  EXPECT_TRUE(Resolve<CloudSaveSynchronizer>().HasAuthority());
  const std::string before = CloudSavegameNow();
  Wait(CloudSaveSynchronizer::UploadSeconds + 1);
  EXPECT_NE(CloudSavegameNow(), before) << "uploaded again";
  EXPECT_EQ(Json::Parse(CloudSavegameNow()).At("Id").AsString(), id);
  const Json state = Json::Parse(files::Read(dataFolder_.File(StandInBackend::StateFile)));
  EXPECT_EQ(state.At("State").At("Accounts").At("Accounts").Size(), 1U);
}

// A start that read the savegame only in part uploads nothing over the cloud's whole copy of it, though the backend
// sees no conflict (the same savegame, the same device), until the player has chosen: here, after the choice comes
// again at a later start, the device's progress, which then goes to the cloud.
TEST_F(CloudSaveTest, ASavegameReadInPartLeavesTheCloudsCopyUntilThePlayerKeepsTheDevices) {
  CutTheSavegameWithTheCloudsCopyWhole();
  const std::string whole = CloudSavegameNow();
  ASSERT_EQ(CloudMines(), 32u);
  Play(ThePartPlayed);
  Play("see \"Which Progress?\"");
  EXPECT_EQ(Resolve<ISavegameProvider>().Current().Mines.size(), 4u);
  Wait(CloudSaveSynchronizer::UploadSeconds + 1);
  EXPECT_FALSE(Resolve<CloudSaveSynchronizer>().HasAuthority());
  EXPECT_EQ(CloudSavegameNow(), whole);

  Restart();
  Play("ready\nwait 3\nsee \"Which Progress?\"");
  Play("tap LocalSummary/ChooseButton\nwait 1\ntap ConfirmButton\nwait 2\nno \"Which Progress?\"");
  EXPECT_TRUE(Resolve<CloudSaveSynchronizer>().HasAuthority());
  EXPECT_FALSE(Held());
  EXPECT_EQ(CloudMines(), 4u);
}

// With nothing in the cloud, a start that read the savegame in part has nothing to hold: it asks nothing and uploads.
TEST_F(CloudSaveTest, ASavegameReadInPartUploadsWhereTheCloudHoldsNothing) {
  const std::string text = files::Read(SourcePath("tests/saves/everything.json"));
  files::Replace(dataFolder_.File("savegame.json"), text.substr(0, text.size() / 10));
  Play(
      "expect-error \"Can't parse json into JObject\"\nexpect-error \"Loading Savegame failed with Error\"\n"
      "ready\nwait 3\nno \"Which Progress?\"");
  EXPECT_TRUE(Resolve<CloudSaveSynchronizer>().HasAuthority());
  EXPECT_FALSE(Held());
  EXPECT_EQ(Json::Parse(CloudSavegameNow()).At("Id").AsString(), Resolve<ISavegameProvider>().Current().Id);
}

// The cloud's copy, chosen, is the device's only once a save has put it on the disk: while saving fails, a kill would
// start from the damaged progress again, so the hold stays until the files are written.
TEST_F(CloudSaveTest, TheHoldEndsOnlyOnceTheCloudsCopyChosenIsSaved) {
  CutTheSavegameWithTheCloudsCopyWhole();
  Play(ThePartPlayed);
  Play("see \"Which Progress?\"\nexpect-error \"Error while writing savegame to file\"");
  Resolve<SavegameFileWriter>().WriteAccessBlocked = true;
  Play("tap RemoteSummary/ChooseButton\nwait 1\nready");
  EXPECT_EQ(Resolve<ISavegameProvider>().Current().Mines.size(), 32u);
  EXPECT_TRUE(Held());
  Resolve<SavegameFileWriter>().WriteAccessBlocked = false;
  Wait(61);
  EXPECT_FALSE(Held());
}

}  // namespace
}  // namespace lw
