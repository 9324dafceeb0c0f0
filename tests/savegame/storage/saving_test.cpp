/*
 * Plays whole saves through the fixture and looks at the files they leave: which trigger writes
 * which file, what a save stamps into the savegame, and what happens when a write fails or a
 * refused file has to make way. A test loads with Start, publishes the event for the built game
 * scene, since no saver writes before it, and then raises a purchase, a pause, a quit or passing
 * time. Failures are made by putting a folder or a link where the writer wants its temporary file.
 */
#include <filesystem>

#include "engine/json/json.h"
#include "engine/platform/preferences_store.h"
#include "engine/runtime/app_events.h"
#include "framework/events/game_events.h"
#include "savegame/model/list_bounds.h"
#include "savegame/model/offer_records.h"
#include "savegame/model/savegame_events.h"
#include "savegame/model/savegame_factory.h"
#include "savegame/model/savegame_interfaces.h"
#include "savegame/storage/savegame_files.h"
#include "savegame/storage/savegame_logger.h"
#include "savegame/storage/storage_fixture.h"

namespace lw {
namespace {

class SavegameSaving : public SavegameStorage {
 protected:
  static void FinishGameScene() { GlobalBus().Publish<GameSceneInitializedEvent>(); }
  static void Purchase(bool successful) { GlobalBus().Publish(IapPurchaseCompletedEvent{.Successful = successful}); }

  // The files that were written since the last call.
  std::string TakeWritten() {
    // Both files together give "local backup", so a lone local file reads as "local " with its
    // trailing space. Each call also empties the folder of the two files, so a test that still
    // needs their content has to read them with Stored instead.
    std::string written;
    for (const auto& [file, word] : {std::pair{Local, "local "}, std::pair{Backup, "backup"}}) {
      if (Stored(file)) written += word;
      files::Remove(folder_.File(file));
    }
    return written;
  }
};

}  // namespace

TEST_F(SavegameSaving, TheSaversTakeTurnsOnceTheGameSceneIsBuilt) {
  Start();
  // None of the triggers before the scene event may write: neither 35 seconds, nor a pause and
  // resume, nor a successful purchase.
  RunSeconds(35);
  AppEvents::Get().RaisePause(true);
  AppEvents::Get().RaisePause(false);
  Purchase(true);
  EXPECT_EQ(TakeWritten(), "");

  FinishGameScene();
  // After the event nothing is due within 24 seconds. The looks at 54, 84 and 114 seconds then
  // find exactly one file each, alternating, so the two files are never rewritten in the same
  // turn.
  RunSeconds(24);
  EXPECT_EQ(TakeWritten(), "");
  for (const char* expected : {"local ", "backup", "local "}) {
    RunSeconds(30);
    EXPECT_EQ(TakeWritten(), expected);
  }
  EXPECT_EQ(PreferencesStore::Get().GetString("Savegame.LastSave.Version"), "1.2:34");
}

TEST_F(SavegameSaving, PurchasesReplacementsAndQuittingSaveBothFiles) {
  Start();
  FinishGameScene();
  Purchase(false);
  EXPECT_EQ(TakeWritten(), "");
  Purchase(true);
  EXPECT_EQ(TakeWritten(), "local backup");
  // A save after a purchase leaves the quit time unset; only leaving the app stamps it.
  EXPECT_FALSE(Current().AppQuitTimestamp.IsSet());
  project_->Resolve<ISavegameUpdater>().SetSavegame(project_->Resolve<SavegameFactory>().Create());
  EXPECT_EQ(TakeWritten(), "local backup");
  AppEvents::Get().RaiseQuit();
  EXPECT_EQ(TakeWritten(), "local backup");
}

TEST_F(SavegameSaving, PausingStampsTheTimesAndTheOpenMine) {
  Savegame& savegame = Start();
  // The first mine is closed so that the second, at index 1, is the only open one and the only one
  // whose collect time may be stamped.
  savegame.Mines[0]->Selected = false;
  AddRecord(savegame.Mines, MineSavegame{.MineNumber = 2, .Selected = true});
  FinishGameScene();
  AppEvents::Get().RaisePause(true);
  const DateTime paused = Clock::UtcNow();

  // Loading again shows that the stamps reached the file and not just the savegame in memory.
  const Savegame& loaded = Start();
  for (const auto& stamp : {loaded.SavedTimestamp, loaded.AppQuitTimestamp, loaded.MineQuitTimestamp,
                            loaded.Mines.at(1)->LastDollarCollectTimestamp}) {
    EXPECT_EQ(stamp.Time, paused);
  }
  EXPECT_FALSE(loaded.Mines[0]->LastDollarCollectTimestamp.IsSet());
}

TEST_F(SavegameSaving, AFailingLocalWriteKeepsTheOldFileAndStillWritesTheBackup) {
  Start();
  FinishGameScene();
  Purchase(true);
  const auto before = Stored(Local);
  // A folder in the temporary file's place makes the local write fail before the real file is
  // touched.
  files::CreateFolder(folder_.File("savegame.json.tmp"));
  // The changed balance makes old and new texts differ, so the comparisons below can tell a kept
  // file from a rewritten one.
  Current().Resources->SuperCash = 5;
  Purchase(true);
  EXPECT_EQ(Stored(Local), before);
  EXPECT_EQ(Stored(Backup), TextOf(Current()));
  EXPECT_EQ(diagnostics_->Errors, std::vector<std::string>{"Error while writing savegame to file"});
}

// As on a full disk: no file can be written until some space is freed.
TEST_F(SavegameSaving, AFailingSaveSaysSoOnceAndKeepsTryingUntilBothFilesAreWritten) {
  Start();
  FinishGameScene();
  int notSaved = 0;
  int savedAgain = 0;
  GlobalBus().OnEvent<SavegameNotSavedEvent>().Subscribe(*project_, [&notSaved] { ++notSaved; });
  GlobalBus().OnEvent<SavegameSavedAgainEvent>().Subscribe(*project_, [&savedAgain] { ++savedAgain; });
  ISavegameSaving& saving = project_->Resolve<ISavegameSaving>();
  EXPECT_TRUE(saving.SaveNow());
  const auto before = Stored(Local);
  const auto backupBefore = Stored(Backup);

  const auto block = [this](const char* file) { files::CreateFolder(folder_.File(std::string(file) + ".tmp")); };
  const auto unblock = [this](const char* file) { std::filesystem::remove(folder_.File(std::string(file) + ".tmp")); };
  block(Local);
  block(Backup);
  Current().Resources->SuperCash = 5;
  EXPECT_FALSE(saving.SaveNow());
  EXPECT_FALSE(saving.SaveNow());
  // The savers' own turns fail in this time too, yet they add neither an event nor an error to
  // those of the first failure.
  RunSeconds(180);
  EXPECT_EQ(Stored(Local), before);
  EXPECT_EQ(notSaved, 1);
  EXPECT_EQ(diagnostics_->Errors, std::vector<std::string>{"Error while writing savegame to file"});
  EXPECT_TRUE(engineErrors_.Messages.empty());

  // Space for one file is not enough: the backup still holds the old savegame.
  unblock(Local);
  // 60 seconds give both savers a turn, so the backup had its chance and failed again.
  RunSeconds(60);
  EXPECT_NE(Stored(Local), before);
  EXPECT_EQ(Stored(Backup), backupBefore);
  EXPECT_EQ(savedAgain, 0);
  unblock(Backup);
  RunSeconds(60);
  EXPECT_NE(Stored(Backup), backupBefore);
  EXPECT_EQ(savedAgain, 1);
  // The recovery was already told, so a further good save must not raise the event again.
  EXPECT_TRUE(saving.SaveNow());
  EXPECT_EQ(savedAgain, 1);

  // A new failure after a good save is said again.
  block(Backup);
  EXPECT_FALSE(saving.SaveNow());
  EXPECT_EQ(notSaved, 2);
  EXPECT_EQ(diagnostics_->Errors.size(), 2u);
}

// A text longer than a start reads is not written, and the file keeps the last save that reads. No savegame comes to
// that: each save holds the bounds of every list and text first, so one that grew past them in play is saved mended.
TEST_F(SavegameSaving, ASavegameLongerThanAStartReadsKeepsTheLastSave) {
  Start();
  FinishGameScene();
  std::vector<bool> tooLarge;
  GlobalBus().OnEvent<SavegameNotSavedEvent>().Subscribe(
      *project_, [&tooLarge](const SavegameNotSavedEvent& failure) { tooLarge.push_back(failure.TooLarge); });
  ISavegameSaving& saving = project_->Resolve<ISavegameSaving>();
  ASSERT_TRUE(saving.SaveNow());
  const auto before = Stored(Local);
  EXPECT_THROW(project_->Resolve<ISavegameFileWriter>().WriteJsonFile(std::string(MaxSavegameSize + 1, 'x')),
               SavegameTooLargeError);
  EXPECT_EQ(Stored(Local), before);
  EXPECT_FALSE(files::Exists(folder_.File("savegame.json.tmp")));

  // The text alone fills the whole limit, and the ids, at two characters each with their comma,
  // add about half as much again. The save empties the text but shortens the list to its bound,
  // and does so in the live savegame, which is why the files equal the current one.
  Current().PlayerData->AdditionalData = std::string(MaxSavegameSize, 'x');
  Current().Iaps->DismissedOfferIds.assign(MaxSavegameSize / 4, 7);
  EXPECT_TRUE(saving.SaveNow());
  EXPECT_EQ(Current().PlayerData->AdditionalData, "");
  EXPECT_EQ(Current().Iaps->DismissedOfferIds.size(), ListBoundOf<IapSavegame>("DismissedOfferIds"));
  EXPECT_EQ(Stored(Local), TextOf(Current()));
  EXPECT_EQ(Stored(Backup), TextOf(Current()));
  EXPECT_TRUE(tooLarge.empty());
  EXPECT_TRUE(diagnostics_->Errors.empty());
}

TEST_F(SavegameSaving, ARetryThatSucceedsIsASuccess) {
  Start();
  FinishGameScene();
  // The first attempt finds the disk full, and clears its temporary file away.
  std::filesystem::create_symlink("/dev/full", folder_.File("savegame.json.tmp"));
  Purchase(true);
  EXPECT_EQ(Stored(Local), TextOf(Current()));
  // The failed first attempt is still logged, although the save as a whole succeeds.
  EXPECT_EQ(diagnostics_->Errors.size(), 1);
  EXPECT_TRUE(engineErrors_.Messages.empty());
}

TEST_F(SavegameSaving, ARefusedFileThatCannotBeKeptBlocksItsPlace) {
  SavegamePath path(SavegameFolders::AllIn(folder_.File("missing")));
  RefusedSavegameFiles refused(path);
  Put(Local, "precious");
  refused.Keep(folder_.File(Local));
  // Keep only notes the file; the copy is made in MakeWay, which throws while the target folder
  // does not exist. The caller must then leave the original alone, as it is still the only copy.
  EXPECT_THROW(refused.MakeWay(), IoError);

  files::CreateFolder(folder_.File("missing"));
  refused.MakeWay();
  EXPECT_EQ(Stored("missing/savegame.json.refused-1"), "precious");
  EXPECT_EQ(Stored(Local), "precious");
}

TEST_F(SavegameSaving, AnOlderCopyThatCannotBeRemovedIsTriedAgainAtTheNextSave) {
  const std::string older = folder_.File("older");
  files::CreateFolder(older);
  // The internal and external folders differ here, so the older copy lies outside the folder that
  // receives the refused one.
  SavegamePath path({[this] { return folder_.Path(); }, [older] { return older; }, folder_.Path(), older});
  RefusedSavegameFiles refused(path);
  const std::string copy = path.GetCompleteExternalPath();
  files::Append(copy, "precious");
  refused.Keep(copy);
  refused.MakeWay();
  EXPECT_EQ(Stored("savegame.json.refused-1"), "precious");

  // What stands in its place at the first save is something that no unlink takes away.
  files::Remove(copy);
  std::filesystem::create_directory(copy);
  refused.Written(path.GetCompleteInternalPath());
  // A failed removal leaves the path marked as refused, and that mark is what makes the next
  // Written try again.
  EXPECT_TRUE(refused.Refused(copy));

  std::filesystem::remove(copy);
  files::Append(copy, "precious");
  refused.Written(path.GetCompleteInternalPath());
  EXPECT_FALSE(files::Exists(copy));
  EXPECT_FALSE(refused.Refused(copy));
  EXPECT_EQ(Stored("savegame.json.refused-1"), "precious");
}

}  // namespace lw
