/*
 * Compares what the run log holds on disk with what the terminal shows: line format, size bound,
 * rotation of earlier runs, and two processes logging to one folder. Console is used through
 * static calls, so its open log and terminal level outlast a test unless the fixture resets them.
 * The tests open a log in a temporary folder, write through Console, read the files back as text
 * and cut the fixed-width start off the lines before comparing them.
 */
#include "engine/core/console.h"

#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <regex>
#include <sstream>

#include "support/test_support.h"

namespace lw {
namespace {

// A file that cannot be opened gives an empty text, not an error, so a check that looks for a text
// in it also fails when the file is missing.
std::string Read(const std::string& path) {
  std::ostringstream text;
  text << std::ifstream(path).rdbuf();
  return text.str();
}

struct RunLogTest : testing::Test {
  // This body runs before `folder` is destroyed, so the log is closed before its folder goes. The
  // level goes back to Trace, or one test's Warning level would still hold in the next.
  ~RunLogTest() override {
    Console::CloseRunLog();
    Console::SetTerminalLevel(LogLevel::Trace);
  }

  TemporaryFolder folder;
};

TEST_F(RunLogTest, EveryLineHasItsUtcTimeAndLevelWhileTheTerminalShowsItsOwn) {
  ASSERT_EQ(Console::OpenRunLog(folder.Path() + "/logs"), "");
  Console::SetTerminalLevel(LogLevel::Warning);
  testing::internal::CaptureStderr();
  Console::Write(LogLevel::Debug, "quiet on the terminal");
  // The third argument is what the terminal gets in place of the text, while the file keeps the
  // plain one. The Debug line is below the Warning level, so "coloured" is all that is captured.
  Console::Write(LogLevel::Error, "[Savegame] Could not save", "coloured");
  Console::WriteToRunLog(LogLevel::Information, "only in the file");
  Console::Write(LogLevel::None, "nowhere");
  EXPECT_EQ(testing::internal::GetCapturedStderr(), "coloured\n");

  // The log is still open here, so its lines must reach the file without waiting for a close.
  const std::string log = Read(Console::RunLogPath());
  // Level names are padded to five characters, as in "INFO ", which keeps the texts in one column.
  const std::regex line(R"(\d{4}-\d\d-\d\d \d\d:\d\d:\d\d\.\d{3}Z (DEBUG|ERROR|INFO ) .*)");
  std::istringstream lines(log);
  std::vector<std::string> read;
  for (std::string text; std::getline(lines, text);) {
    EXPECT_TRUE(std::regex_match(text, line)) << text;
    // The time stamp takes 24 characters and a space follows it, so the level begins at 25.
    read.push_back(text.substr(25));
  }
  EXPECT_EQ(read, (std::vector<std::string>{"DEBUG quiet on the terminal", "ERROR [Savegame] Could not save",
                                            "INFO  only in the file"}));
}

// A line in every frame would fill the disk. A full log says so once, and still takes what tells how the run ended.
TEST_F(RunLogTest, ALogHasABoundedSizeButKeepsTheEndOfTheRun) {
  ASSERT_EQ(Console::OpenRunLog(folder.Path(), 5, 4000), "");
  testing::internal::CaptureStderr();
  // A line takes 25 + 6 + 29 + 1 = 61 bytes in the file, so the 4000-byte limit is met after about
  // 65 of the 1000. On the terminal it takes 29 and a line break, hence the 30 below; the critical
  // line takes 33.
  for (int frame = 0; frame < 1000; ++frame) Console::Write(LogLevel::Error, "The same error in every frame");
  Console::Write(LogLevel::Critical, "lodeworks: the reason it stopped");
  Console::WriteToRunLog(LogLevel::Information, "lodeworks ended");
  // The terminal still has every line.
  EXPECT_EQ(testing::internal::GetCapturedStderr().size(), 1000 * 30 + 33u);

  const std::string log = Read(Console::RunLogPath());
  // The 500 bytes of slack leave room for the notice and the closing lines. The lower bound shows
  // that the log really filled up before it stopped taking errors.
  EXPECT_LT(log.size(), 4000u + 500);
  EXPECT_GT(log.size(), 3500u);
  std::vector<std::string> lines;
  std::istringstream read(log);
  for (std::string line; std::getline(read, line);) lines.push_back(line.substr(25));
  ASSERT_GE(lines.size(), 3u);
  // The notice comes once, before the lines still taken. The 4000 bytes are 3.9 KB of 1024 bytes,
  // shown as 3.
  EXPECT_EQ(std::vector(lines.end() - 3, lines.end()),
            (std::vector<std::string>{
                "WARN  The log has reached 3 KB, and takes only critical lines and the end of the run from here on",
                "FATAL lodeworks: the reason it stopped", "INFO  lodeworks ended"}));

  // The next run starts afresh.
  ASSERT_EQ(Console::OpenRunLog(folder.Path(), 5, 4000), "");
  Console::Write(LogLevel::Error, "a new run");
  EXPECT_NE(Read(Console::RunLogPath()).find("a new run"), std::string::npos);
}

TEST_F(RunLogTest, KeepsTheLastRunsNewestFirst) {
  for (int run = 1; run <= 4; ++run) {
    // The 3 counts the current log too: after run 4, runs 3 and 2 are left as .1 and .2, and run 1
    // is gone. Opening again without closing first must rotate as well.
    ASSERT_EQ(Console::OpenRunLog(folder.Path(), 3), "");
    Console::WriteToRunLog(LogLevel::Information, "run " + std::to_string(run));
  }
  Console::CloseRunLog();
  EXPECT_NE(Read(folder.File("lodeworks.log")).find("run 4"), std::string::npos);
  EXPECT_NE(Read(folder.File("lodeworks.1.log")).find("run 3"), std::string::npos);
  EXPECT_NE(Read(folder.File("lodeworks.2.log")).find("run 2"), std::string::npos);
  EXPECT_FALSE(std::ifstream(folder.File("lodeworks.3.log")));
  // Once closed, lines go to the terminal alone.
  Console::WriteToRunLog(LogLevel::Error, "after");
  EXPECT_EQ(Read(folder.File("lodeworks.log")).find("after"), std::string::npos);
}

std::vector<std::string> LoggedTexts(const std::string& path) {
  std::vector<std::string> texts;
  std::istringstream lines(Read(path));
  // Skips 25 characters of time and 6 of padded level with its space, leaving the text alone.
  for (std::string text; std::getline(lines, text);) texts.push_back(text.substr(31));
  return texts;
}

// Another game, perhaps on another data folder, or one about to be refused on the same: its log stays where it is and
// this run writes its own beside it, until a start finds nobody writing.
TEST_F(RunLogTest, ARunThatStartsWhileAnotherWritesHasALogOfItsOwn) {
  ASSERT_EQ(Console::OpenRunLog(folder.Path()), "");
  Console::WriteToRunLog(LogLevel::Information, "the run before");
  Console::CloseRunLog();

  int started[2], done[2];
  ASSERT_EQ(pipe(started), 0);
  ASSERT_EQ(pipe(done), 0);
  // The child plays the game that is already writing. One pipe tells the parent that the child's
  // log is open, the other holds the child until the parent has written and closed its own, so the
  // two logs surely overlap.
  const pid_t running = fork();
  ASSERT_GE(running, 0);
  if (running == 0) {
    char byte = 0;
    const bool opened = Console::OpenRunLog(folder.Path()).empty();
    Console::WriteToRunLog(LogLevel::Information, "running game");
    (void)!write(started[1], &byte, 1);
    (void)!read(done[0], &byte, 1);
    Console::WriteToRunLog(LogLevel::Information, "running game still here");
    // Leaves without running destructors, which would otherwise remove the temporary folder under
    // the parent. The exit code carries whether the log opened, as the parent cannot see a failed
    // check in the child.
    _exit(opened ? 0 : 1);
  }
  char byte = 0;
  ASSERT_EQ(read(started[0], &byte, 1), 1);
  ASSERT_EQ(Console::OpenRunLog(folder.Path()), "");
  // The side log is named after the process that writes it, so here it carries the parent's id.
  const std::string sideLog = folder.File("lodeworks-" + std::to_string(getpid()) + ".log");
  EXPECT_EQ(Console::RunLogPath(), sideLog);
  Console::WriteToRunLog(LogLevel::Information, "second start");
  Console::CloseRunLog();
  ASSERT_EQ(write(done[1], &byte, 1), 1);
  int status = 0;
  ASSERT_EQ(waitpid(running, &status, 0), running);
  EXPECT_EQ(status, 0);
  for (int end : {started[0], started[1], done[0], done[1]}) close(end);

  EXPECT_EQ(LoggedTexts(folder.File("lodeworks.log")),
            (std::vector<std::string>{"running game", "running game still here"}));
  EXPECT_EQ(LoggedTexts(sideLog), std::vector<std::string>{"second start"});
  EXPECT_NE(Read(folder.File("lodeworks.1.log")).find("the run before"), std::string::npos);
  EXPECT_FALSE(std::ifstream(folder.File("lodeworks.2.log")));

  // Nobody writes now: the next start rotates again, and keeps the newest side logs as many as it keeps runs.
  for (const int older : {1, 2, 3}) {
    const std::string name = folder.File("lodeworks-" + std::to_string(older) + ".log");
    std::ofstream(name) << "older\n";
    // Back-dated by one to three hours, as freshly written files would otherwise be newer than
    // `sideLog` and push it out. With 3 to keep, `sideLog`, 1 and 2 stay and 3 goes.
    std::filesystem::last_write_time(name, std::filesystem::file_time_type::clock::now() - std::chrono::hours(older));
  }
  ASSERT_EQ(Console::OpenRunLog(folder.Path(), 3), "");
  Console::WriteToRunLog(LogLevel::Information, "alone");
  EXPECT_EQ(Console::RunLogPath(), folder.File("lodeworks.log"));
  EXPECT_NE(Read(folder.File("lodeworks.1.log")).find("running game"), std::string::npos);
  for (const auto& [name, kept] : {std::pair{sideLog, true},
                                   {folder.File("lodeworks-1.log"), true},
                                   {folder.File("lodeworks-2.log"), true},
                                   {folder.File("lodeworks-3.log"), false}}) {
    EXPECT_EQ(std::filesystem::exists(name), kept) << name;
  }
}

TEST_F(RunLogTest, AFolderThatCannotBeMadeIsSaidAndLeavesNoLog) {
  // /dev/null is no folder, so nothing can be made beneath it, whatever rights the test runs with.
  EXPECT_NE(Console::OpenRunLog("/dev/null/logs"), "");
  EXPECT_EQ(Console::RunLogPath(), "");
}

TEST(Console, TimeStampsAreUtcCalendarTimes) {
  // Milliseconds since 1970: the epoch itself, a leap day in a century year, the last millisecond
  // of a year and the first of a century.
  const std::pair<std::int64_t, std::string_view> cases[] = {
      {0, "1970-01-01 00:00:00.000Z"},
      {951782400123, "2000-02-29 00:00:00.123Z"},
      {1798761599999, "2026-12-31 23:59:59.999Z"},
      {4102444800000, "2100-01-01 00:00:00.000Z"},
  };
  for (const auto& [milliseconds, stamp] : cases) EXPECT_EQ(Console::TimeStamp(milliseconds), stamp) << milliseconds;
}

}  // namespace
}  // namespace lw
