#pragma once

#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <string>
#include <string_view>

#include "engine/core/enum.h"

namespace lw {

LW_ENUM(LogLevel, Trace = 0, Debug = 1, Information = 2, Warning = 3, Error = 4, Critical = 5, None = 6);

// Where the game's lines end up: the terminal, and once a run log is open, a file that a player can send. The terminal
// shows the text as it is; the file gives every line its UTC time and its level.
class Console {
 public:
  // One line, or several that belong together. `terminalText` is what the terminal shows in its place (a coloured
  // form, say); empty means the same text.
  static void Write(LogLevel level, std::string_view text, std::string_view terminalText = {});
  // The same for the run log alone.
  static void WriteToRunLog(LogLevel level, std::string_view text);

  // Lines below this level stay off the terminal; the run log still gets them.
  static void SetTerminalLevel(LogLevel level);

  // Starts this run's log, `folder`/lodeworks.log, after moving the earlier runs' logs one number up
  // (lodeworks.1.log is the run before), so that `runs` logs are kept in all. While another game is running, its log
  // stays where it is and this run writes lodeworks-PID.log beside it; the newest `runs` of those are kept too. Answers
  // why not, or empty when it is open.
  //
  // A run that logs in every frame would fill the disk, so a log takes `largest` bytes of this run's lines; then it
  // says so, once, and takes only critical lines, for a sixteenth more, and those of WriteToRunLog (the run's start
  // and end).
  static constexpr std::size_t LargestRunLog = 16 << 20;
  static std::string OpenRunLog(const std::filesystem::path& folder, int runs = 5, std::size_t largest = LargestRunLog);
  static void CloseRunLog();
  // Empty while none is open.
  static std::string RunLogPath();

  // From here on SIGSEGV, SIGABRT, SIGBUS, SIGFPE and SIGILL write a note with the signal and a backtrace into the run
  // log before the process dies as it would have.
  static void CatchFatalSignals();

  // "2026-12-31 14:46:19.123Z", the stamp of a line written at that moment.
  static std::string TimeStamp(std::int64_t unixMilliseconds);
};

// $XDG_STATE_HOME/lodeworks, or ~/.local/state/lodeworks. Empty when neither is set.
std::filesystem::path DefaultStateFolder();

}  // namespace lw
