#include "engine/core/console.h"

#include <execinfo.h>
#include <fcntl.h>
#include <unistd.h>

#include <algorithm>
#include <array>
#include <atomic>
#include <cerrno>
#include <chrono>
#include <csignal>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <mutex>
#include <string>
#include <utility>
#include <vector>

#include "engine/core/quiet_terminal.h"

namespace lw {
namespace {

// Not ProcessWide: the console outlives every engine of the run, and a signal handler reads it. The handler touches
// only the descriptor and the path, which are set before it can run.
struct ConsoleState {
  std::mutex Writing;
  std::atomic<int> RunLog = -1;
  // Held shared for as long as the log is open, so that a game started meanwhile writes beside it rather than rotating.
  int RunLogLock = -1;
  std::array<char, 1024> RunLogPath{};
  std::atomic<int> TerminalLevel = static_cast<int>(LogLevel::Trace);
  // What this run has written into its log, and how much it may.
  std::size_t RunLogBytes = 0;
  std::size_t LargestRunLog = Console::LargestRunLog;
  bool RunLogIsFull = false;
};

ConsoleState& State() {
  static ConsoleState state;
  return state;
}

constexpr int FatalSignals[] = {SIGSEGV, SIGABRT, SIGBUS, SIGFPE, SIGILL};
struct sigaction formerActions[std::size(FatalSignals)];

constexpr std::size_t StampLength = 24;  // "2026-12-31 14:46:19.123Z"

// Without the C library's time functions, which a signal handler may not call.
void FormatStamp(std::int64_t unixMilliseconds, char* out) {
  const std::int64_t seconds = unixMilliseconds / 1000;
  std::int64_t days = seconds / 86400;
  const int secondOfDay = static_cast<int>(seconds % 86400);
  // Days to a civil date, counting in eras of 400 years that start on 1 March.
  days += 719468;
  const std::int64_t era = days / 146097;
  const int dayOfEra = static_cast<int>(days - era * 146097);
  const int yearOfEra = (dayOfEra - dayOfEra / 1460 + dayOfEra / 36524 - dayOfEra / 146096) / 365;
  const int dayOfYear = dayOfEra - (365 * yearOfEra + yearOfEra / 4 - yearOfEra / 100);
  const int shiftedMonth = (5 * dayOfYear + 2) / 153;
  const int day = dayOfYear - (153 * shiftedMonth + 2) / 5 + 1;
  const int month = shiftedMonth < 10 ? shiftedMonth + 3 : shiftedMonth - 9;
  const int year = static_cast<int>(era * 400 + yearOfEra + (month <= 2));
  const int fields[] = {year,
                        month,
                        day,
                        secondOfDay / 3600,
                        secondOfDay / 60 % 60,
                        secondOfDay % 60,
                        static_cast<int>(unixMilliseconds % 1000)};
  constexpr int Widths[] = {4, 2, 2, 2, 2, 2, 3};
  constexpr char After[] = {'-', '-', ' ', ':', ':', '.', 'Z'};
  for (std::size_t field = 0; field < std::size(fields); ++field) {
    int value = fields[field];
    for (int digit = Widths[field] - 1; digit >= 0; --digit, value /= 10)
      out[digit] = static_cast<char>('0' + value % 10);
    out += Widths[field];
    *out++ = After[field];
  }
}

std::int64_t NowMilliseconds() {
  timespec now{};
  clock_gettime(CLOCK_REALTIME, &now);
  return std::int64_t{now.tv_sec} * 1000 + now.tv_nsec / 1000000;
}

std::string_view LevelWord(LogLevel level) {
  switch (level) {
    case LogLevel::Trace: return "TRACE";
    case LogLevel::Debug: return "DEBUG";
    case LogLevel::Information: return "INFO ";
    case LogLevel::Warning: return "WARN ";
    case LogLevel::Error: return "ERROR";
    default: return "FATAL";
  }
}

void WriteAll(int descriptor, std::string_view bytes) {
  while (!bytes.empty()) {
    const ssize_t written = write(descriptor, bytes.data(), bytes.size());
    if (written < 0 && errno == EINTR) continue;
    if (written <= 0) return;
    bytes.remove_prefix(static_cast<std::size_t>(written));
  }
}

std::string_view SignalName(int signal) {
  switch (signal) {
    case SIGSEGV: return "SIGSEGV (a bad memory access)";
    case SIGABRT: return "SIGABRT (the program gave up)";
    case SIGBUS: return "SIGBUS (a bad memory access)";
    case SIGFPE: return "SIGFPE (an arithmetic fault)";
    default: return "SIGILL (an illegal instruction)";
  }
}

void OnFatalSignal(int signal) {
  ConsoleState& state = State();
  const std::string_view name = SignalName(signal);
  if (const int log = state.RunLog.load(); log >= 0) {
    char stamp[StampLength];
    FormatStamp(NowMilliseconds(), stamp);
    WriteAll(log, {stamp, StampLength});
    WriteAll(log, " FATAL The game stopped on ");
    WriteAll(log, name);
    WriteAll(log, ". The calls that led there:\n");
    void* frames[64];
    backtrace_symbols_fd(frames, backtrace(frames, std::size(frames)), log);
  }
  WriteAll(STDERR_FILENO, "The game stopped on ");
  WriteAll(STDERR_FILENO, name);
  if (state.RunLog.load() >= 0) {
    WriteAll(STDERR_FILENO, "; what led there is in ");
    WriteAll(STDERR_FILENO, state.RunLogPath.data());
  }
  WriteAll(STDERR_FILENO, "\n");
  // Whoever handled it before (the default, which ends the process, or a sanitizer) now has it.
  for (std::size_t index = 0; index < std::size(FatalSignals); ++index) {
    if (FatalSignals[index] == signal) sigaction(signal, &formerActions[index], nullptr);
  }
  raise(signal);
}

std::filesystem::path RunLogName(const std::filesystem::path& folder, int run) {
  return folder / (run == 0 ? std::string("lodeworks.log") : "lodeworks." + std::to_string(run) + ".log");
}

// Each running game holds a shared lock on the folder's lock file; a game that starts takes it alone to rotate the
// logs, and only when nobody holds it. Record locks, since only they turn exclusive into shared without letting go in
// between, when another start could rotate the log that this one has just opened.
bool SetLogLock(int lock, short type, bool wait) {
  struct flock range {};
  range.l_type = type;
  range.l_whence = SEEK_SET;
  while (fcntl(lock, wait ? F_OFD_SETLKW : F_OFD_SETLK, &range) != 0) {
    if (errno != EINTR) return false;
  }
  return true;
}

// Whether this run may rotate the logs, since no other game is running. One that is, on another data folder or about
// to be refused on the same one, keeps writing into lodeworks.log, and this run then writes a log of its own beside.
// A file system without locks rotates as before: playing is better than refusing.
bool TakeLogLock(int lock) {
  if (lock < 0 || SetLogLock(lock, F_WRLCK, false)) return true;
  if (errno != EAGAIN && errno != EACCES) return true;
  return !SetLogLock(lock, F_RDLCK, true);
}

void RotateRunLogs(const std::filesystem::path& folder, int runs) {
  std::error_code error;
  for (int run = runs - 1; run > 0; --run)
    std::filesystem::rename(RunLogName(folder, run - 1), RunLogName(folder, run), error);
}

// The log of a run that started while another was running, named by its process.
constexpr std::string_view SideLogPrefix = "lodeworks-";

std::filesystem::path SideLogName(const std::filesystem::path& folder) {
  return folder / (std::string(SideLogPrefix) + std::to_string(getpid()) + ".log");
}

// Called while no game runs, so that none of them is being written: the newest `runs` stay.
void PruneSideLogs(const std::filesystem::path& folder, int runs) {
  std::error_code error;
  std::vector<std::pair<std::filesystem::file_time_type, std::filesystem::path>> sideLogs;
  for (const auto& entry : std::filesystem::directory_iterator(folder, error)) {
    const std::string name = entry.path().filename().string();
    if (name.starts_with(SideLogPrefix) && name.ends_with(".log"))
      sideLogs.emplace_back(entry.last_write_time(error), entry.path());
  }
  if (sideLogs.size() <= static_cast<std::size_t>(runs)) return;
  std::ranges::sort(sideLogs, std::ranges::greater{});
  for (std::size_t index = static_cast<std::size_t>(runs); index < sideLogs.size(); ++index)
    std::filesystem::remove(sideLogs[index].second, error);
}

void CatchFatalSignalsOnce() {
  // The first backtrace loads its library, which a signal handler could not do.
  void* frame[1];
  backtrace(frame, 1);
  // A stack overflow leaves no stack to handle its signal on.
  stack_t alternate{};
  if (sigaltstack(nullptr, &alternate) == 0 && (alternate.ss_flags & SS_DISABLE)) {
    alternate.ss_size = 1 << 16;
    alternate.ss_sp = new char[alternate.ss_size];  // for the rest of the process
    alternate.ss_flags = 0;
    sigaltstack(&alternate, nullptr);
  }
  struct sigaction action {};
  action.sa_handler = OnFatalSignal;
  action.sa_flags = SA_ONSTACK;
  sigemptyset(&action.sa_mask);
  for (std::size_t index = 0; index < std::size(FatalSignals); ++index) {
    sigaction(FatalSignals[index], &action, &formerActions[index]);
  }
}

std::string StampedLine(LogLevel level, std::string_view text) {
  char stamp[StampLength];
  FormatStamp(NowMilliseconds(), stamp);
  std::string line(stamp, StampLength);
  line.append(" ").append(LevelWord(level)).append(" ").append(text).append("\n");
  return line;
}

// `always` for the run's own lines, which a full log still takes. Critical ones have a sixteenth more room.
void WriteStamped(ConsoleState& state, LogLevel level, std::string_view text, bool always = false) {
  const int log = state.RunLog.load();
  if (log < 0) return;
  const std::string line = StampedLine(level, text);
  const std::size_t largest = state.LargestRunLog;
  const std::size_t room = level >= LogLevel::Critical ? largest + largest / 16 : largest;
  if (!always && state.RunLogBytes + line.size() > room) {
    if (std::exchange(state.RunLogIsFull, true)) return;
    const std::string full =
        StampedLine(LogLevel::Warning, "The log has reached " + std::to_string(largest >> 10) +
                                           " KB, and takes only critical lines and the end of the run from here on");
    state.RunLogBytes += full.size();
    WriteAll(log, full);
    return;
  }
  state.RunLogBytes += line.size();
  WriteAll(log, line);
}

}  // namespace

void Console::Write(LogLevel level, std::string_view text, std::string_view terminalText) {
  if (level == LogLevel::None) return;
  ConsoleState& state = State();
  const std::lock_guard lock(state.Writing);
  if (static_cast<int>(level) >= state.TerminalLevel.load()) {
    const std::string_view shown = terminalText.empty() ? text : terminalText;
    std::fprintf(stderr, "%.*s\n", static_cast<int>(shown.size()), shown.data());
  }
  WriteStamped(state, level, text);
}

void Console::WriteToRunLog(LogLevel level, std::string_view text) {
  if (level == LogLevel::None) return;
  ConsoleState& state = State();
  const std::lock_guard lock(state.Writing);
  WriteStamped(state, level, text, true);
}

void WithoutTerminal(const std::function<void()>& noisy) {
  const std::lock_guard lock(State().Writing);
  std::fflush(stderr);
  const int standardError = dup(STDERR_FILENO);
  const int nowhere = open("/dev/null", O_WRONLY | O_CLOEXEC);
  dup2(nowhere, STDERR_FILENO);
  noisy();
  dup2(standardError, STDERR_FILENO);
  close(nowhere);
  close(standardError);
}

void Console::SetTerminalLevel(LogLevel level) {
  State().TerminalLevel = static_cast<int>(level);
}

std::string Console::OpenRunLog(const std::filesystem::path& folder, int runs, std::size_t largest) {
  CloseRunLog();
  std::error_code error;
  std::filesystem::create_directories(folder, error);
  if (error) return "cannot make " + folder.string() + ": " + error.message();
  const int lock = open((folder / "lodeworks.lock").c_str(), O_RDWR | O_CREAT | O_CLOEXEC, 0600);
  const bool isAlone = TakeLogLock(lock);
  if (isAlone) {
    RotateRunLogs(folder, runs);
    PruneSideLogs(folder, runs);
  }
  const std::string path = isAlone ? RunLogName(folder, 0) : SideLogName(folder);
  const int log = open(path.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_APPEND | O_CLOEXEC, 0600);
  if (log < 0) {
    if (lock >= 0) close(lock);
    return "cannot write " + path + ": " + std::strerror(errno);
  }
  if (isAlone && lock >= 0) SetLogLock(lock, F_RDLCK, false);
  ConsoleState& state = State();
  const std::lock_guard guard(state.Writing);
  state.RunLogLock = lock;
  state.RunLogBytes = 0;
  state.LargestRunLog = largest;
  state.RunLogIsFull = false;
  std::snprintf(state.RunLogPath.data(), state.RunLogPath.size(), "%s", path.c_str());
  state.RunLog = log;
  return {};
}

void Console::CloseRunLog() {
  ConsoleState& state = State();
  const std::lock_guard lock(state.Writing);
  if (const int log = state.RunLog.exchange(-1); log >= 0) close(log);
  if (state.RunLogLock >= 0) close(state.RunLogLock);
  state.RunLogLock = -1;
  state.RunLogPath[0] = '\0';
}

std::string Console::RunLogPath() {
  ConsoleState& state = State();
  const std::lock_guard lock(state.Writing);
  return state.RunLogPath.data();
}

void Console::CatchFatalSignals() {
  static std::once_flag caught;
  std::call_once(caught, CatchFatalSignalsOnce);
}

std::string Console::TimeStamp(std::int64_t unixMilliseconds) {
  char stamp[StampLength];
  FormatStamp(unixMilliseconds, stamp);
  return {stamp, StampLength};
}

std::filesystem::path DefaultStateFolder() {
  const char* stateHome = std::getenv("XDG_STATE_HOME");
  if (stateHome && stateHome[0] == '/') return std::filesystem::path(stateHome) / "lodeworks";
  const char* home = std::getenv("HOME");
  if (home && *home) return std::filesystem::path(home) / ".local/state/lodeworks";
  return {};
}

}  // namespace lw
