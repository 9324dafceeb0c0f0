/*
 * Checks how a start chooses between the local file, the backup and a new game, and what it logs,
 * reports and keeps on disk when a file is missing or refused. The tests place files in the
 * fixture's folder, call Start, and compare the current savegame with the diagnostics and the
 * files left behind. Preferences and files outlive a Start within a test, so a second Start sees
 * what the first one left. The last tests cover savegames that arrive as compressed text and the
 * logging of server errors.
 */
#include <filesystem>

#include "engine/json/json.h"
#include "engine/platform/platform.h"
#include "engine/platform/preferences_store.h"
#include "savegame/model/load_error.h"
#include "savegame/storage/savegame_logger.h"
#include "savegame/storage/storage_fixture.h"
#include "savegame/storage/string_compressor.h"
#include "utility/text/base64.h"

namespace lw {
namespace {

// The ids of these tests' savegames, told apart by their last digits.
std::string Guid(int number) {
  // The number is padded to the 12 digits of the last group, so 2 becomes 000000000002. It must
  // not have more than 12 digits, because the padding is an unsigned difference.
  const std::string digits = std::to_string(number);
  return "00000000-0000-4000-8000-" + std::string(12 - digits.size(), '0') + digits;
}

// The extra text is spliced in directly after the mine's number, inside the same object, so it has
// to begin with a comma.
std::string OneMineSave(const std::string& id, const std::string& moreOfTheMine = "") {
  return R"({"Id":")" + id + R"(","Version":166,"Data":{"Mines":[{"MineNumber":1)" + moreOfTheMine + "}]}}";
}

}  // namespace

TEST_F(SavegameStorage, AFirstStartIsAQuietNewGame) {
  // With an offset of two hours, local time and UTC differ, so the two time checks below cannot
  // pass if the fields are swapped.
  clock_.SetUtcOffset(TimeSpan::FromHours(2));
  const Savegame& savegame = Start();
  EXPECT_TRUE(diagnostics_->Errors.empty());
  EXPECT_TRUE(diagnostics_->Reports.empty());
  EXPECT_EQ(PreferencesStore::Get().GetString("Savegame.worker"), savegame.Id);
  EXPECT_EQ(savegame.AppFirstStartedTimeStamp.Time, Clock::LocalNow());
  EXPECT_EQ(savegame.PlayerData->InstallTime.Time, Clock::UtcNow());

  // Loading again when a savegame is already there must keep the same object, which is why
  // addresses are compared and not contents.
  project_->Resolve<ISavegameLoadingService>().LoadLocal();
  EXPECT_EQ(&Current(), &savegame);
}

// Stored files rely on every key and its place; a deliberate change of the format updates the file.
TEST_F(SavegameStorage, ANewGameHasTheStoredForm) {
  Savegame& savegame = Start();
  // A fixed Id lets the whole text be compared with the stored file.
  savegame.Id = "00000000-0000-4000-8000-000000000166";
  // One record in each of these lists brings the keys of its entries into the comparison.
  AddRecord(savegame.Inventory->DeliveryInventory.Deliveries, 7);
  AddRecord(savegame.Mines[0]->Tier.Corridors, 1)->AddWorker(std::make_shared<CorridorWorkerSavegame>());
  // The island's gates come from its table, which this module does not read.
  for (const int gate : {1, 2, 3, 4}) AddRecord(savegame.ImpossibleIsland->ImpossibleGates)->GateId = gate;
  // The stored text is parsed and written again, so its whitespace does not count, while its keys
  // and their order do.
  EXPECT_EQ(TextOf(savegame), Json::Parse(StoredSave("version_166")).ToString());
}

TEST_F(SavegameStorage, EveryEraLoadsWithItsProgress) {
  // What a stored file must still hold after migration; the shaft levels and the assigned managers
  // are those of the first progression and the first mine.
  struct Era {
    const char* File;
    double Cash;
    double SuperCash;
    size_t Mines;
    std::vector<int> ShaftLevels;
    size_t AssignedShaftManagers;
  };
  const Era eras[] = {
      {"version_001", 12345.5, 150, 1, {25, 4}, 1}, {"version_010_untouched", 10, 150, 1, {}, 0},
      {"version_034", 250000, 150, 1, {50, 11}, 1}, {"version_090", 7.5e9, 420, 3, {9, 7}, 1},
      {"version_162", 1e6, 99, 2, {9, 7, 3}, 1},
  };
  for (const Era& era : eras) {
    SCOPED_TRACE(era.File);
    // The file of the previous era is still there, so it is replaced.
    files::Replace(folder_.File(Local), StoredSave(era.File));
    const Savegame& savegame = Start();
    ASSERT_EQ(diagnostics_->Errors, std::vector<std::string>{});
    EXPECT_EQ(savegame.Version, 166);
    EXPECT_EQ(savegame.Resources->MineCashSavegames.size(), EnumValues<CashType>().size());
    EXPECT_EQ(savegame.Resources->MineCashSavegames[0]->Cash, era.Cash);
    EXPECT_EQ(savegame.Resources->SuperCash, era.SuperCash);
    EXPECT_EQ(savegame.Mines.size(), era.Mines);
    EXPECT_EQ(savegame.ProgressionSavegames[0]->CorridorLevels, era.ShaftLevels);
    EXPECT_EQ(savegame.Mines[0]->ManagerPool.Corridor.Assignments.size(), era.AssignedShaftManagers);

    // Saving must reach a fixed point: the text of a migrated savegame, loaded and saved again,
    // comes out unchanged.
    const std::string text = TextOf(savegame);
    files::Replace(folder_.File(Local), text);
    EXPECT_EQ(TextOf(Start()), text);
  }
}

TEST_F(SavegameStorage, ARefusedFileIsKeptAndTheBackupLoaded) {
  // Each content is paired with a part of the report it must cause. The rows go from text that is
  // no JSON, through versions that cannot be migrated, to records that break a rule. With two
  // shafts, for example, the tiers must be 1 and 2, so 1 and 3 fails on the range and 1 and 1 on
  // the duplicate.
  const std::pair<std::string, const char*> damaged[] = {
      {"", "Reason: file empty!"},
      {OneMineSave(Guid(1)).substr(0, 40), "Error when parsing JSON string: {\"Id\":\"00000000-0000-4000"},
      {std::string("\0\xFF\x01", 3), "Error when parsing JSON string"},
      {std::string(100'000, '['), "nested deeper"},
      {"[1]", "expected an object"},
      {"null", "This JSON resulted in a JObject being null"},
      {R"({"Version":0})", "did not contain any version information"},
      {R"({"Version":1e30})", "did not contain any version information"},
      {R"({"Version":167})",
       "Local: Savegame version 167 is too high to migrate. Max version: 166.\r\n{\"Version\":167}"},
      {R"({"Version":-2147483648})", "There is no migration to version -2147483647"},
      {R"({"Version":90,"Data":{}})", "Migration failed while migrating from version 90 to 166."},
      {R"({"Version":166})", "has no normal mine"},
      {OneMineSave(Guid(1), R"(,"Selected":"yes")"), "/Data/Mines/0/Selected: expected true or false"},
      {OneMineSave(Guid(1), R"(,"DollarStored":1e999)"), "number overflow"},
      {OneMineSave(Guid(1), R"(,"Tier":{"Corridors":[{"Tier":1},{"Tier":3}]})"), "Tier is 3, not between 1 and 2"},
      {OneMineSave(Guid(1), R"(,"Tier":{"Corridors":[{"Tier":1},{"Tier":1}]})"), "Two shafts have the Tier 1"},
      {OneMineSave("my savegame"), "The savegame's Id is no GUID: my savegame"},
  };
  // The backup has an Id that no damaged file uses, so finding it after a start proves that the
  // backup was loaded.
  Put(Backup, OneMineSave(Guid(2)));
  // The number runs along with the refused files, since every row leaves one more of them in the
  // folder.
  for (int number = 1; const auto& [content, report] : damaged) {
    SCOPED_TRACE(report);
    // Several rows share a wording, such as the parsing error, so an earlier report could
    // otherwise satisfy a later row.
    diagnostics_->Reports.clear();
    files::Replace(folder_.File(Local), content);
    EXPECT_EQ(Start().Id, Guid(2));
    EXPECT_TRUE(diagnostics_->Reported(report));
    // Until the savegame played instead is written, the file stays where the next start reads it again.
    EXPECT_EQ(Stored(Local), content);
    EXPECT_FALSE(Stored("savegame.json.refused-" + std::to_string(number)));
    // Saving is what moves the refused file aside: there is no numbered copy before it, and
    // afterwards the local file holds the savegame being played.
    ASSERT_TRUE(SaveOnce());
    EXPECT_EQ(Stored("savegame.json.refused-" + std::to_string(number++)), content);
    EXPECT_EQ(Stored(Local), TextOf(Current()));
  }
}

TEST_F(SavegameStorage, WhenBothFilesFailANewGameStartsAndBothAreKept) {
  // The remembered Id marks this device as one that had a savegame, which the message checked last
  // depends on.
  PreferencesStore::Get().SetString("Savegame.worker", "earlier");
  files::CreateFolder(folder_.File(Local));  // cannot be read
  Put(Backup, "damaged");
  EXPECT_EQ(Start().Mines.size(), 1);
  ASSERT_TRUE(SaveOnce());
  // A folder has no text to compare, so only its existence under the new name is checked.
  EXPECT_TRUE(files::Exists(folder_.File("savegame.json.refused-1")));
  EXPECT_EQ(Stored("savegame_bkp.json.refused-1"), "damaged");
  EXPECT_TRUE(diagnostics_->Reported("name: SavegameLoadingFetchingError\nreason: Backup: "));
  EXPECT_TRUE(diagnostics_->Logged("A Savegame id in the player prefs exists, but couldn't find any file."));
}

TEST_F(SavegameStorage, AMissingFileIsReportedOnlyOnADeviceThatHadOne) {
  Put(Backup, OneMineSave(Guid(2)));
  EXPECT_EQ(Start().Id, Guid(2));
  EXPECT_TRUE(diagnostics_->Errors.empty() && diagnostics_->Reports.empty());
  // The first start remembered the savegame's Id but nothing was saved, so this one misses a file
  // that the device should have.
  Start();
  EXPECT_EQ(diagnostics_->Errors, std::vector<std::string>{"Could not read file!"});
  EXPECT_TRUE(diagnostics_->Reported("Local: Could not find the savegame file."));
}

TEST_F(SavegameStorage, AndroidReadsTheNewerOfTwoCopies) {
  Platform::Get().Kind = PlatformKind::Android;
  // The platform has no answer for either folder, so both fall back.
  const SavegameFolders folders{[] { return std::string(); }, []() -> std::string { throw IoError("no storage"); },
                                folder_.File("internal"), folder_.Path()};
  // Only the second folder has a copy so far, so its age does not matter yet.
  Put(Local, OneMineSave(Guid(3)));
  EXPECT_EQ(Start(folders).Id, Guid(3));

  Put("internal/savegame.json", OneMineSave(Guid(4)));
  // The times are set by hand, so the outcome does not depend on how fast the files were written.
  // At equal times the internal copy wins; one second more makes the other copy the newer one.
  const auto internalTime = std::filesystem::last_write_time(folder_.File("internal/savegame.json"));
  std::filesystem::last_write_time(folder_.File(Local), internalTime);
  EXPECT_EQ(Start(folders).Id, Guid(4));
  std::filesystem::last_write_time(folder_.File(Local), internalTime + std::chrono::seconds(1));
  EXPECT_EQ(Start(folders).Id, Guid(3));
}

TEST_F(SavegameStorage, ACompressedTextReplacesTheSavegameEvenWithoutAFile) {
  Start();
  project_->Resolve<ISavegameLoadingService>().LoadCompressed(
      StringCompressor::CompressString(StoredSave("version_090")));
  // The value is that of version_090 in the table of eras, so the text was unpacked, migrated and
  // made current.
  EXPECT_EQ(Current().Resources->SuperCash, 420);
  EXPECT_FALSE(Current().UpdateInfo->RequiresBackendMigration);
}

TEST_F(SavegameStorage, ABadCompressedTextLeavesTheSavegame) {
  // The packed form starts with the length of the plain text in four bytes, lowest first, here 3
  // for "abc", followed by the two bytes that open a gzip stream.
  const std::string packed = StringCompressor::Compress("abc");
  EXPECT_TRUE(packed.starts_with(std::string("\x03\0\0\0\x1F\x8B", 6)));
  // Swaps the length for another one and leaves the gzip stream as it is. The explicit count of 4
  // is needed because the lengths contain zero bytes.
  const auto claiming = [&](const char* length) { return ToBase64(std::string(length, 4) + packed.substr(4)); };
  // The claimed lengths are one below and one above the real 3, and the largest signed 32-bit
  // number. The intact "abc" unpacks well and fails only as JSON.
  const std::pair<std::string, LoadErrorReason> cases[] = {
      {"", LoadErrorReason::EmptyJsonString},
      {"not base64!", LoadErrorReason::DecompressionError},
      {ToBase64(packed.substr(0, packed.size() - 1)), LoadErrorReason::DecompressionError},
      {claiming("\x02\0\0\0"), LoadErrorReason::DecompressionError},
      {claiming("\x04\0\0\0"), LoadErrorReason::DecompressionError},
      {claiming("\xFF\xFF\xFF\x7F"), LoadErrorReason::DecompressionError},
      {ToBase64(packed), LoadErrorReason::JsonParsing},
      {StringCompressor::CompressString(R"({"Version":167})"), LoadErrorReason::SavegameVersionTooHigh},
  };
  const Savegame& before = Start();
  for (const auto& [text, expected] : cases) {
    // No case expects NoError, so a load that reports no failure fails the check below.
    LoadErrorReason reason = LoadErrorReason::NoError;
    project_->Resolve<ISavegameLoadingService>().LoadCompressed(text).Handle(*project_, [&](const Failure& failure) {
      try {
        // Throwing the failure again gives access to its type, and with that to the reason.
        failure.Throw();
      } catch (const LoadError& error) {
        reason = error.Reason();
      }
    });
    EXPECT_EQ(reason, expected) << text;
    EXPECT_EQ(&Current(), &before);
  }
}

TEST_F(SavegameStorage, WhatTheServerRefusedIsLoggedButALostConnectionIsNot) {
  SavegameLogger::LogServerError("quota exceeded");
  SavegameLogger::LogServerError({.Status = 500, .Message = "down"}, IoError("500"));
  SavegameLogger::LogServerError({.Status = 418, .Message = "odd"}, IoError("418"));
  SavegameLogger::LogServerError({.Message = "no route", .ConnectionLost = true}, IoError("offline"));
  // Comparing the whole list also proves that the fourth call logged nothing. Status 500 is
  // written by name, while 418 stays a number.
  EXPECT_EQ(diagnostics_->Errors,
            (std::vector<std::string>{"Server Error: quota exceeded",
                                      "Network exception with status code: InternalServerError, message: down",
                                      "Network exception with status code: 418, message: odd"}));
}

}  // namespace lw
