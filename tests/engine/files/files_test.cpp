/*
 * Checks file reading and replacing against the real file system, including a failed write and a
 * killed process. The replacing tests run once for each Outlasting value, and what they require is
 * the same: the path holds one complete content, old or new. The last tests cover moving a file
 * aside or giving it a second name under numbers that are not yet taken.
 */
#include "engine/files/files.h"

#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/wait.h>

#include <csignal>

#include "engine/core/errors.h"
#include "support/test_support.h"

namespace lw {

TEST(Files, ReadsWhatWasWritten) {
  const TemporaryFolder folder;
  const std::string path = folder.File("log");
  EXPECT_EQ(files::ReadIfExists(path), std::nullopt);
  files::Append(path, "old");
  // The explicit length keeps the zero byte and what follows it, which a plain literal would lose.
  // Replace drops "old", and Append then adds to the new content.
  files::Replace(path, std::string("a\0b", 3));
  files::Append(path, "c");
  EXPECT_EQ(files::Read(path), std::string("a\0bc", 4));

  // Opening a pipe that has no writer normally blocks, so Read must refuse it instead of hanging.
  mkfifo(folder.File("pipe").c_str(), 0600);
  EXPECT_THROW(files::Read(folder.File("pipe")), IoError);
  EXPECT_THROW(files::Read(folder.Path()), IoError);
}

// Whether the new content waits for the disk or not, a full disk or a kill leaves one content whole.
class Replacing : public testing::TestWithParam<files::Outlasting> {};

TEST_P(Replacing, AFullDiskLeavesTheOldContent) {
  const TemporaryFolder folder;
  const std::string path = folder.File("save");
  files::Replace(path, "old", GetParam());

  rlimit usual;
  getrlimit(RLIMIT_FSIZE, &usual);
  // Stands in for a full disk: writing past 100 bytes fails. Just the soft limit is lowered, as a
  // process without privileges could not raise the hard one again.
  const rlimit tight{100, usual.rlim_max};
  // Going over the limit also sends SIGXFSZ, which ends the process by default. Ignored, it leaves
  // the write to fail with an error that Replace can report.
  const auto handler = std::signal(SIGXFSZ, SIG_IGN);
  setrlimit(RLIMIT_FSIZE, &tight);
  EXPECT_THROW(files::Replace(path, std::string(1000, 'x'), GetParam()), IoError);
  setrlimit(RLIMIT_FSIZE, &usual);
  std::signal(SIGXFSZ, handler);

  EXPECT_EQ(files::Read(path), "old");
  // The half-written temporary file must not stay behind after the failure.
  EXPECT_FALSE(files::Exists(path + ".tmp"));
}

TEST_P(Replacing, AKilledWriterLeavesAWholeContent) {
  const TemporaryFolder folder;
  const std::string path = folder.File("save");
  // The two contents differ in both letter and length, so a cut or mixed file equals neither of
  // them.
  const std::string first(300'000, 'a');
  const std::string second(200'000, 'b');
  files::Replace(path, first, GetParam());
  for (int round = 0; round < 40; ++round) {
    const pid_t writer = fork();
    ASSERT_GE(writer, 0);
    // The child never leaves this loop, so it cannot go on into the rest of the test; the kill
    // ends it.
    while (writer == 0) {
      files::Replace(path, second, GetParam());
      files::Replace(path, first, GetParam());
    }
    // Moves the kill from 0 to 5850 microseconds after the fork, to hit different moments of a
    // replacement.
    usleep(round * 150);
    kill(writer, SIGKILL);
    // The writer must be gone before the file is read, or the content could still change.
    waitpid(writer, nullptr, 0);
    const std::string content = files::Read(path);
    ASSERT_TRUE(content == first || content == second) << round;
  }
}

INSTANTIATE_TEST_SUITE_P(Files, Replacing, testing::Values(files::Outlasting::PowerFailure, files::Outlasting::Kill),
                         [](const testing::TestParamInfo<files::Outlasting>& info) {
                           // Gives the two runs readable names in place of the default index.
                           return info.param == files::Outlasting::Kill ? "OutlastingAKill" : "OutlastingPowerFailure";
                         });

TEST(Files, SettingAsideNeverOverwrites) {
  const TemporaryFolder folder;
  const std::string path = folder.File("save.json");
  // Both rounds use the same path and label, so the second must find number 1 taken and move on to
  // 2.
  for (const char* content : {"one", "two"}) {
    files::Replace(path, content);
    files::SetAside(path, folder.Path(), "refused");
  }
  EXPECT_FALSE(files::Exists(path));
  EXPECT_EQ(files::Read(path + ".refused-1"), "one");
  EXPECT_EQ(files::Read(path + ".refused-2"), "two");
}

// The file stays, and a second name of it, whether given before or found again with the same content, is given once.
TEST(Files, KeepingUnderAnotherNameLeavesTheFileAndNeverOverwrites) {
  const TemporaryFolder folder;
  const std::string path = folder.File("save.json");
  files::Replace(path, "one");
  EXPECT_EQ(files::KeepUnderAnotherName(path, folder.Path(), "refused"), path + ".refused-1");
  EXPECT_EQ(files::KeepUnderAnotherName(path, folder.Path(), "refused"), path + ".refused-1");
  // Must put a new file in place, not write into the old one, or a second name sharing that file
  // would change with it.
  files::Replace(path, "two");
  EXPECT_EQ(files::Read(path + ".refused-1"), "one") << "replacing the file leaves its other name";
  EXPECT_EQ(files::KeepUnderAnotherName(path, folder.Path(), "refused"), path + ".refused-2");
  // A new file again, but equal to what refused-1 holds, so that name is given back and no third
  // one is made.
  files::Replace(path, "one");
  EXPECT_EQ(files::KeepUnderAnotherName(path, folder.Path(), "refused"), path + ".refused-1") << "the same content";
  EXPECT_EQ(files::Read(path), "one");

  // A folder in the file's place cannot be copied, and moves.
  files::Remove(path);
  files::CreateFolder(path);
  // Numbers 1 and 2 still hold "one" and "two", so the folder gets 3.
  EXPECT_EQ(files::KeepUnderAnotherName(path, folder.Path(), "refused"), path + ".refused-3");
  EXPECT_FALSE(files::Exists(path));
}

}  // namespace lw
