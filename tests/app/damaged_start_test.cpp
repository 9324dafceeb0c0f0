#include <filesystem>
#include <sstream>

#include "engine/files/files.h"
#include "support/game_test.h"
#include "support/source_path.h"

namespace lw {
namespace {

namespace fs = std::filesystem;

// The richest savegame with its first elevator's level beyond a double's range: only that level starts anew.
std::string EverythingWithAnUnreadableLevel() {
  std::string text = files::Read(SourcePath("tests/saves/everything.json"));
  const size_t level = text.find(R"("Level": 60)", text.find(R"("Elevator")"));
  return text.replace(level, 11, R"("Level": 1e400)");
}

constexpr const char* AllOfEverything =
    "state /Data/Resources/SuperCash == 9007199254740992\nstate /Data/Mines/31/MineNumber == 10805";

size_t LinesWith(const std::string& text, const std::string& what) {
  size_t count = 0;
  std::istringstream lines(text);
  for (std::string line; std::getline(lines, line);) count += line.find(what) != line.npos;
  return count;
}

class DamagedStart : public GameTest {
 protected:
  DamagedStart() { options_.AllowErrors = true; }

  // What a kill leaves at this moment: each file of the data folder is replaced whole, so it is as it is now.
  fs::path KeepWhatAKillLeaves() {
    const fs::path copy = moments_.File(std::to_string(++moment_));
    fs::create_directories(copy);
    for (const fs::directory_entry& entry : fs::directory_iterator(dataFolder_.Path())) {
      if (entry.path().filename() != "lock") fs::copy(entry.path(), copy / entry.path().filename(), CopyAll);
    }
    return copy;
  }
  void StartFrom(const fs::path& moment) {
    fs::remove_all(dataFolder_.Path());
    fs::copy(moment, dataFolder_.Path(), CopyAll);
  }
  size_t CloudCopiesOfTheLastMine() { return LinesWith(files::Read(dataFolder_.File("standin_backend.json")), Last); }

  static constexpr fs::copy_options CopyAll = fs::copy_options::recursive;
  // The cloud's savegame is a text within the stand-in's state.
  static constexpr const char* Last = R"(\"MineNumber\":10805,)";
  TemporaryFolder moments_;
  int moment_ = 0;
};

// Before any save, after the backup's and after both: the next start plays all that the damaged file held. The file
// stays where it is until the game played instead is written, and is then kept aside as it was.
TEST_F(DamagedStart, AKillAtAnyMomentLosesNothingOfWhatItRead) {
  const std::string damaged = EverythingWithAnUnreadableLevel();
  files::Replace(dataFolder_.File("savegame.json"), damaged);
  std::vector<fs::path> moments;
  Play("ready\nwait 2");
  Play(AllOfEverything);
  EXPECT_EQ(files::Read(dataFolder_.File("savegame.json")), damaged);
  EXPECT_FALSE(files::Exists(dataFolder_.File("savegame.json.refused-1")));
  moments.push_back(KeepWhatAKillLeaves());
  Play("wait 30");
  moments.push_back(KeepWhatAKillLeaves());
  Play("wait 30");
  moments.push_back(KeepWhatAKillLeaves());
  EXPECT_EQ(files::Read(dataFolder_.File("savegame.json.refused-1")), damaged);
  Restart();

  for (const fs::path& moment : moments) {
    SCOPED_TRACE(moment.filename().string());
    StartFrom(moment);
    Play(std::string("ready\nwait 3\n") + AllOfEverything);
    Restart();
    EXPECT_FALSE(files::Exists(dataFolder_.File("savegame.json.refused-2"))) << "the same file is kept once";
  }
}

// The cloud holds the only whole copy, and the note that holds it cannot be written at first. No savegame is written
// before it is, so the next start asks again, and the cloud's 32 mines stay as they were.
TEST_F(DamagedStart, NoSaveComesBeforeTheHoldOnTheCloudsCopy) {
  struct Case {
    const char* What;
    bool WholeRun;  // else once
  };
  for (const Case& c : {Case{"the disk is full once", false}, Case{"the note cannot be opened in this run", true}}) {
    SCOPED_TRACE(c.What);
    fs::remove_all(dataFolder_.Path());
    fs::create_directories(dataFolder_.Path());
    UseSavegame("everything.json");
    Play("ready\nwait 3");
    Restart();
    ASSERT_EQ(CloudCopiesOfTheLastMine(), 1u);

    const std::string cut = files::Read(SourcePath("tests/saves/everything_cut_short.json"));
    files::Replace(dataFolder_.File("savegame.json"), cut);
    files::Remove(dataFolder_.File("savegame_bkp.json"));
    const std::string blocked = dataFolder_.File("cloud_copy_held.json.tmp");
    if (c.WholeRun) {
      fs::create_directory(blocked);
    } else {
      fs::create_symlink("/dev/full", blocked);
    }
    Play("ready\nwait 3\nsee \"Which Progress?\"\nstate /Data/Mines/3/MineNumber == 4\nwait 310");
    EXPECT_EQ(CloudCopiesOfTheLastMine(), 1u);
    Restart();
    if (c.WholeRun) {
      EXPECT_EQ(files::Read(dataFolder_.File("savegame.json")), cut) << "nothing was written";
      EXPECT_FALSE(files::Exists(dataFolder_.File("savegame.json.refused-1")));
      fs::remove(blocked);
    }

    Play("ready\nwait 3\nsee \"Which Progress?\"\nwait 310");
    EXPECT_EQ(CloudCopiesOfTheLastMine(), 1u);
    Restart();
  }
}

}  // namespace
}  // namespace lw
