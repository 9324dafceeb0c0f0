/*
 * Runs the savegame migrations on a stored document and checks what they leave behind. The helpers
 * parse the oldest stored savegame and bring it to a chosen version by the real steps, so a test
 * starts from a document shaped as the next step would meet it, then alters it and migrates on. A
 * table drives single steps, while separate tests cover whole runs, failures and the object that
 * edits the JSON. The fixture fixes the clock and collects logged errors.
 */
#include "engine/clock/clock.h"
#include "engine/platform/preferences_store.h"
#include "savegame/migrations/json_migration_object.h"
#include "savegame/migrations/migrators.h"
#include "savegame/model/load_error.h"
#include "savegame/savegame_test_support.h"

namespace lw {
namespace {

// Splits the way at version 34, where one migrator hands over to the other. From 1 to 50 the first
// takes 1 to 34 and the second 34 to 50; from 1 to 20 only the first runs, with 20 as its target;
// from 90 to 164 only the second runs, starting at 90.
void MigrateTo(Json& document, int target) {
  const int stored = document.At("Version").AsInt();
  if (stored < 34) MigrateFromVersion001().Migrate(document, stored, std::min(target, 34));
  if (target > 34) MigrateFromVersion034().Migrate(document, std::max(stored, 34), target);
}

// Parses a new document on each call, so changes made for one table row can't reach the next. Some
// steps on the way read the clock or the preferences, so both have to be set up before the call.
Json OldestSaveAt(int version) {
  Json document = Json::Parse(StoredSave("version_001"));
  MigrateTo(document, version);
  return document;
}

// The records sit under Data or at the root, depending on how far the document has been migrated.
// Ask again after a migration and don't keep the reference, since a step may have moved them.
Json& RecordsOf(Json& document) {
  return document.Has("Data") ? document.At("Data") : document;
}

// One step, on the oldest stored savegame as it looks just before, with the values at some JSON pointers replaced.
// Pointers start at the player's records; an expected null stands for a missing value.
struct StepCase {
  // The version that the step leads to: step 28 gets a document at version 27 and runs when that
  // is migrated to 28.
  int Step;
  // A JSON object from pointer to new value. The parent of each pointer must already exist in the
  // document.
  const char* Given;
  // Only the pointers listed here are compared; the rest of the document is left open. In step 28,
  // at 10:00, a buff started at 09:59 for 60 seconds has run out and gets State 2, while one for
  // 61 seconds has a second left and gets State 1. In step 162 corridor levels come out by tier,
  // not by place: 5 for tier 2 and 6 for tier 1 become [6, 5].
  const char* Expected;
};

// clang-format off
const StepCase StepCases[] = {
  {7, R"({"/Tier": null})", R"({"/Mines/0/Tier": {"Corridors": []}, "/Resources": {"GlobalDollar": 12345.5}, "/Ground": null})"},
  {9, "{}", R"({"/Mines/0/ManagerPool/Manager/1/BuyOrder": 2, "/Mines/0/ManagerPool/Manager/2/BuyOrder": 1})"},
  {10, R"({"/Mines/0/Tier/Corridors": [1, 2, 3, 4, 5, 6, 7]})", R"({"/Mines/0/MineRegion/CurrentOrder": 1})"},
  {11, R"({"/X": {"a": {"b": null}, "c": [[], 0, false, ""]}})", R"({"/X": {"c": [0, false, ""]}})"},
  {17, R"({"/Mines/0/LastDollarCollectTimestamp": "2017-03-01T11:00:00Z"})",
       R"({"/Mines/0/IdleSavegame/OfflineSeconds": 3600, "/Resources/SuperCash": 150, "/IdleSavegame": null})"},
  {21, R"({"/Buff": {"GlobalIncreaseBuffStart": "2017-01-01T00:00:00Z", "GlobalIncreaseFactor": 2}})",
       R"({"/Mines/0/BuffCollection/Buffs/0/Factor": 2})"},
  {22, R"({"/Mines/0/ManagerPool/Manager": [{"Id": "ffffffff-0000-4000-8000-000000000000"}]})",
       R"({"/Mines/0/ManagerPool/Manager/0/Id": -1})"},
  {25, "{}", R"({"/Mines/0/ManagerPool/Manager/1/TimestampEffectStarted/DeviceTime": "2016-06-30T08:00:00.0000000Z",
                 "/Mines/0/ManagerPool/Manager/1/TimestampEffectEnded/Unbiasedtime": "2026-01-05T10:00:00.0000000Z"})"},
  {27, R"({"/SavedTimestamp": {"DeviceTime": "2018-01-01T00:00:00Z", "Unbiasedtime": "2019-01-01T00:00:00Z", "IsNtpTime": false}})",
       R"({"/SavedTimestamp": "2018-01-01T00:00:00.0000000Z"})"},
  {28, R"({"/Mines/0/BuffCollection/Buffs": [{"ActiveTime": 5}, {"StartTimestamp": "2026-01-05T09:59:00Z", "ActiveTime": 60},
                                             {"StartTimestamp": "2026-01-05T09:59:00Z", "ActiveTime": 61}, {"ActiveTime": "?"}]})",
       R"({"/Mines/0/BuffCollection/Buffs/0/State": 0, "/Mines/0/BuffCollection/Buffs/1/State": 2,
           "/Mines/0/BuffCollection/Buffs/2/State": 1, "/Mines/0/BuffCollection/Buffs/3/State": null})"},
  {32, "{}", R"({"/SavedTimestamp/___Serialized": 636239664000000000, "/AppFirstStartedTimeStamp/___Serialized": 639032112000000000})"},
  {46, R"({"/Resources/PurchasedSkillPointsCount": [21, 31], "/Skills": [{"SkillId": 1012, "IsActive": true}]})",
       R"({"/Resources/PurchasedSkillPointsCount": [20, 120]})"},
  {50, R"({"/Mines": [{"MineNumber": 2, "PrestigeCount": 3}, {"MineNumber": 1}]})",
       R"({"/Notifiers/PrestigeBubbleNotifier/MinePrestigeLevelsShown": [0, 3, 0, 0, 0, 0, 0, 0, 0, 0]})"},
  {54, R"({"/Skills": [{"SkillId": 18, "Level": 2}, {"SkillId": 1000, "Level": 1}], "/Resources/PurchasedSkillPointsCount": [30, 5, 1]})",
       R"({"/Resources/WorldSkillpoints": [8, 0, 1]})"},
  {69, R"({"/Events": [{"EventID": 1}, {"EventID": 2, "UnlockedRewards": 3, "TotalRewards": 5}]})",
       R"({"/Events": [{"EventID": 2, "UnlockedRewards": 4, "TotalRewards": 6, "EventMineResource": 2}]})"},
  {70, R"({"/Iaps/BoughtSkillpointOfferIds": [5], "/Iaps/StarterPackageBought": true,
           "/Mines/0/IdleSavegame": {"DoubleIdleRewardUnlocked": true, "DoubleCashUnlocked": true}})",
       R"({"/Iaps/BoughtOfferIds": [5, 1001, 1, 2], "/Mines/0/IdleSavegame": {}})"},
  {75, R"({"/GeneralTutorialSavegame/CollectibleTutorialHasCompletedFirstStep": true,
           "/Chests": [{"Type": 0, "Amount": 8}, {"Type": 1, "Amount": 5}]})",
       R"({"/Chests": [{"Type": 0, "Amount": 0}, {"Type": 1, "Amount": 4}]})"},
  {77, R"({"/Resources/WorldCash": [5.0, 20.0, 0.0, 17.0]})",
       R"({"/Resources/MineCashSavegames": [{"CashId": 0, "Cash": 10}, {"CashId": 1, "Cash": 20}, {"CashId": 2, "Cash": 10},
                                            {"CashId": 10000, "Cash": 17}]})"},
  {81, R"({"/Mines/0/ManagerPool/Manager": [{"Id": 4, "Area": 1, "Sold": true}, {"Id": 7, "Area": 1, "AssignedEntityId": 2}]})",
       R"({"/Mines/0/ManagerPool/Corridor": {"Area": 1, "Managers": [{"Id": 7, "Area": 1, "AssignedEntityId": 2}],
                                             "Assignments": [{"ManagerId": 7, "Tier": 2}], "SoldManagers": [4]}})"},
  {92, R"({"/Mines/0/ManagerPool/Ground": {"Managers": [{"Id": 10000}, {"Id": 10001}], "Assignments": [], "SoldManagers": [10000]}})",
       R"({"/Mines/0/ManagerPool/Ground": {"Managers": [{"Id": 10000}, {"Id": 100001}], "Assignments": [], "SoldManagers": [100000]}})"},
  {94, R"({"/SuperMineSystemStateSavegame": {"ActiveSuperMineId": 18, "HighestUnlockedSuperMineId": 19,
                                             "WasLastUnlockedMineBought": false, "WasLastUnlockedMineVisited": false},
           "/Mines": [{"MineNumber": 1}, {"MineNumber": 18}, {"MineNumber": 19}], "/Resources/Gems": 12.5})",
       R"({"/SuperMineSystemStateSavegame": {"ActiveSuperMineId": 10002, "HighestUnlockedSuperMineId": 10002,
             "WasLastUnlockedMineVisited": true, "WasLastUnlockedMineCompleted": true, "HighestUnlockClickedSuperMineId": 18},
           "/Mines": [{"MineNumber": 1}, {"MineNumber": 10002}], "/Resources/Gems/0/GemAmount": 12.5})"},
  {98, R"({"/Events": [{"EventID": 3}, {"EventID": 5}]})", R"({"/Events/0/EventMineEntered": true, "/Events/1/EventMineEntered": false})"},
  {100, R"({"/Iaps/LastSuperManagerOfferIapId": 50002, "/Iaps/BoughtOfferIds": [-50001, 50001]})",
        R"({"/Iaps/LastSuperManagerOfferIapId": 50007, "/Iaps/BoughtOfferIds": [-50006, 50001]})"},
  {101, R"({"/Iaps/BoughtOfferIds": [-50004, 7, -50004, -50006, -50006, -50006], "/Iaps/BoughtPackagesIds": [2000, 2005, 3]})",
        R"({"/Iaps/BoughtOfferIds": [-50004, 7, -50006], "/Iaps/BoughtPackagesIds": [15, 18, 0],
            "/SuperManagers/AmountOfSuperManagersBoughWithOffers": 2})"},
  {115, R"({"/Events": [{"Difficulty": 0.5, "RewardRotation": 2, "EventMineResource": 51}, {"Difficulty": 0.6, "EventMineResource": 3}],
            "/Mines": [{"MineNumber": 1, "Selected": false}, {"MineNumber": 1000, "Selected": true}]})",
        R"({"/Events/0/Difficulty": 1.462054313, "/Events/0/EliteBadgeTime": 172800, "/Events/0/RewardRotation": 2,
            "/Events/0/AssetBundleKey": "em2019arabiannights", "/Events/1/Difficulty": 0.6, "/Events/1/AssetBundleKey": "",
            "/Mines/0/Selected": true, "/Mines/1/Selected": false})"},
  {116, R"({"/Events": [{"EventMineResource": 52, "AssetBundleKey": "x", "RewardRotation": 1}]})",
        R"({"/Events/0/AssetBundleKey": "x", "/Events/0/RewardRotation": 3, "/Events/0/HugeOfferId": 20008})"},
  {121, R"({"/EventSeasons": [{"SeasonId": 1, "ExperiencePoints": 100}], "/Events": [
            {"EventMineResource": 59, "HighestUnlockedRewardTier": 3}, {"EventMineResource": 60, "HighestUnlockedRewardTier": 11},
            {"EventMineResource": 61, "HighestUnlockedRewardTier": 1}]})",
        R"({"/EventSeasons/0/ExperiencePoints": 480})"},
  {124, R"({"/PlayWithFriends/ExpeditionSystemState": {"ExpeditionCap": 2}, "/PlayerData/AbTestGroup": 20})",
        R"({"/PlayWithFriends/ExpeditionSystemState": {"ExpeditionsStartedToday": 2, "MaxExpeditionsPerDay": 5,
              "ExpeditionCapResetTime": {"___Serialized": 639032544000000000}}, "/PlayerData/AbTestGroup": "B"})"},
  {139, R"({"/Mines": [{"MineNumber": 1}, {"MineNumber": 12}, {"MineNumber": 10001}]})",
        R"({"/GeneralTutorialSavegame/CollectDrawerTutorialProgress": 20})"},
  {142, R"({"/Iaps/BoughtOfferIds": [-50009], "/SuperManagers/Managers": [{"Id": 10010}, {"Id": 10013}, {"Id": 10005}]})",
        R"({"/SuperManagers/Managers": [{"Id": 10010, "UnlockedWithGems": false}, {"Id": 10013, "UnlockedWithGems": false},
                                        {"Id": 10005, "UnlockedWithGems": true}]})"},
  {148, R"({"/Session/OverallPlayTimeTicks": 1727999999999, "/Mines/0/MineRegion/LastVideoWatchedTimestamp/___Serialized": 77})",
        R"({"/Session/UniqueDaysPlayed": 1, "/Advertisements/LastAdViewTimestamp/___Serialized": 77})"},
  {162, R"({"/Mines/0/Tier/Corridors": [{"Tier": 2, "Level": 5}, {"Tier": 1, "Level": 6}]})",
        R"({"/ProgressionSavegames": [{"MineId": 1, "ElevatorLevel": 12, "WarehouseLevel": 9, "CorridorLevels": [6, 5]}],
            "/DailyReward/CyclePos": 1, "/PlayerData/EventSequenceNumber": -1})"},
  {164, R"({"/Iaps/BoughtPackagesIds": [3]})", R"({"/Iaps/GrantedTransactionIds": [], "/Iaps/BoughtPackagesIds": [3]})"},
  {165, R"({"/SkillBuildingBought": true, "/SkillBranchesUnlocked": [0, 2]})",
        R"({"/SkillTree": {"SkillBuildingBought": true, "SkillBranchesUnlocked": [0, 2]}, "/SkillBuildingBought": null,
            "/SkillBranchesUnlocked": null})"},
  {166, R"({"/BadgeOrder": [4, 2, 3]})", R"({"/EventMines/BadgeOrder": [4, 2, 3], "/BadgeOrder": null})"},
};
// clang-format on

class Migrations : public testing::Test {
 protected:
  // Steps that write or compare times need a fixed now, here 10:00 UTC; step 25 writes it as
  // Unbiasedtime. The zone makes local time 12:00, so a step that took one for the other would
  // give a different result.
  Migrations() { Clock::UseVirtual(DateTime::FromCivil(2026, 1, 5, 10)).SetUtcOffset(TimeSpan::FromHours(2)); }

  std::shared_ptr<Diagnostics> diagnostics_ = Diagnostics::Listen();
  EngineErrors engineErrors_;
};

}  // namespace

TEST_F(Migrations, StepsMakeTheirChanges) {
  for (const StepCase& step : StepCases) {
    SCOPED_TRACE("step " + std::to_string(step.Step));
    Json document = OldestSaveAt(step.Step - 1);
    const Json given = Json::Parse(step.Given);
    for (const auto& [pointer, value] : given.Members()) {
      // Splits the pointer into parent and last key: /Mines/0/Tier gives /Mines/0 and Tier, while
      // /Tier gives an empty parent, which in a JSON pointer means the records object itself.
      const size_t cut = pointer.rfind('/');
      RecordsOf(document).FindPointer(pointer.substr(0, cut))->Set(pointer.substr(cut + 1), value);
    }
    MigrateTo(document, step.Step);

    const Json expected = Json::Parse(step.Expected);
    for (const auto& [pointer, value] : expected.Members()) {
      const Json* found = RecordsOf(document).FindPointer(pointer);
      // A pointer that finds nothing is compared as a default Json, which is how an expected null
      // matches a missing member.
      EXPECT_TRUE(value == (found ? *found : Json())) << pointer << " is " << (found ? found->ToString() : "missing");
    }
  }
}

TEST_F(Migrations, TheManagerCapDropsOnlySoldIds) {
  // Owned and sold managers together are held to 211. With 200 owned and 20 sold, 9 sold ids go
  // and 11 stay; 215 owned are past the limit by themselves, so all 20 sold ids go, yet no owned
  // manager does.
  for (const auto& [owned, soldLeft] : {std::pair{200, 11}, std::pair{215, 0}}) {
    Json document = OldestSaveAt(83);
    Json& area = *document.FindPointer("/Data/Mines/0/ManagerPool/Corridor");
    // This reference is read again after the migration, so it relies on the step editing the list
    // in place and not putting a new one there.
    Json& managers = area.Set("Managers", Json::Array());
    for (int i = 0; i < owned; ++i) managers.Append(Json::Object({{"BuyOrder", 250}}));
    for (int id = 1; id <= 20; ++id) area.At("SoldManagers").Append(id);
    MigrateTo(document, 84);

    EXPECT_EQ(managers.Size(), owned);
    // BuyOrder drops by 20 in both rows, although one loses 9 sold ids and the other 20.
    EXPECT_EQ(managers.At(0).At("BuyOrder").AsInt(), 230);
    ASSERT_EQ(area.At("SoldManagers").Size(), soldLeft);
    if (soldLeft > 0) {
      // Ids leave from the front: 1 to 9 are gone, so 10 now comes first.
      EXPECT_EQ(area.At("SoldManagers").At(0).AsInt(), 10);
    }
  }
}

TEST_F(Migrations, CustomAttributesMoveOutOfThePreferences) {
  PreferencesStore& preferences = PreferencesStore::Get();
  // The values have to be in the store before the document is migrated, since a step on the way to
  // 158 takes them from there.
  preferences.SetInt("SentCrmKey_HighestUnlockedMine", 7);
  preferences.SetInt("SentCrmKey_SkillTreeUnlocked", 0);
  const Json record = OldestSaveAt(158).At("Data").At("RemoteCustomAttributeSavegame");
  EXPECT_EQ(record.At("IntCustomAttributes").ToString(), R"([{"Key":3,"Value":7}])");
  // The store holds an integer where the record holds a yes or no, so 0 becomes false. A stored 0
  // still makes an entry: the key's presence counts, not its value.
  EXPECT_EQ(record.At("BoolCustomAttributes").ToString(), R"([{"Key":5,"Value":false}])");
  EXPECT_FALSE(preferences.HasKey("SentCrmKey_HighestUnlockedMine"));
}

TEST_F(Migrations, AFailingStepIsLoggedOnceWithTheMissingMember) {
  Json document = OldestSaveAt(90);
  // Step 93 needs this member, so the migration gets through 91 and 92 before it stops.
  document.At("Data").At("Iaps").Remove("CurrentLimitedOfferId");
  try {
    MigrateTo(document, 164);
    FAIL();
  } catch (const SavegameLoadingMigrationError& error) {
    // The exception names the whole range asked for, 90 to 164, while the logged line names the
    // step and the member.
    EXPECT_TRUE(error.Text().starts_with("Migration failed while migrating from version 90 to 164.\r\n"));
  }
  EXPECT_EQ(diagnostics_->Errors,
            std::vector<std::string>{"Migration 93 failed because property CurrentLimitedOfferId does not exist! "
                                     "SavegameVersion 90, Target SavegameVersion 166"});
}

TEST_F(Migrations, VersionsWithoutAStepAreRefused) {
  Json document = OldestSaveAt(166);
  EXPECT_THROW(MigrateFromVersion034().Migrate(document, 166, 167), SavegameLoadingMigrationError);
  EXPECT_THROW(MigrateFromVersion034().Migrate(document, 167, 166), SavegameLoadingMigrationError);
  EXPECT_THROW(MigrateFromVersion001().Migrate(document, -5, 34), SavegameLoadingMigrationError);
  // Refusing a version throws without logging, unlike a step that fails on the way.
  EXPECT_TRUE(diagnostics_->Errors.empty());
}

TEST(JsonMigrationObject, VerbsDifferInWhatTheyInsistOn) {
  Json document = Json::Parse(R"({"A": 1, "List": [5]})");
  // Edits made through root, and through the list reached from it, change the document itself,
  // which is why the text is read from document below.
  const JsonMigrationObject root(document);
  // Add leaves an existing member alone, so A stays 1 and doesn't become 2.
  root.Add("A", 2);
  root.SetOrAdd("B", 2.5);
  // Grows the list from one element to three, filling the new places with 0.
  root["List"].SetElementCount(3);
  EXPECT_EQ(document.ToString(), R"({"A":1,"List":[5,0,0],"B":2.5})");
  EXPECT_EQ(root.Get<int>("B"), 2);

  // Set and Remove insist on a member that is already there, unlike Add and SetOrAdd above.
  EXPECT_THROW(root.Set("C", 1), PropertyDoesNotExistMigrationException);
  EXPECT_THROW(root.Remove("C"), PropertyDoesNotExistMigrationException);
  EXPECT_THROW(root.PushBack(1), ValueHasNoIndexerMigrationException);
  // The list has three elements by now, so 3 is the first index past its end.
  EXPECT_THROW(root["List"].Set(3, 1), ArgumentOutOfRangeError);
  EXPECT_THROW(root["A"].Count(), ArgumentError);
}

}  // namespace lw
