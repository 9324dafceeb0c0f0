/*
 * Writes log entries to the console or, through two callbacks, to a crash reporter. The console
 * gets a coloured copy of the text when the preference is on and stderr is a terminal. For the
 * crash reporter a critical entry becomes a record with a stack trace, and other levels become
 * breadcrumbs.
 */
#include "utility/logging/log_sinks.h"

#include <execinfo.h>
#include <fmt/core.h>
#include <unistd.h>

#include <algorithm>
#include <cctype>

#include "engine/core/strings.h"
#include "utility/preferences/player_prefs.h"

namespace lw {
namespace {

std::string WithCause(const std::string& message, const std::exception* exception) {
  return exception ? message + '\n' + DescribeException(*exception) : message;
}

// Return addresses, one to a line; addr2line turns them into source lines.
std::string ColorizeWord(std::string_view word) {
  constexpr std::pair<std::string_view, int> KeywordColors[] = {
      {"true", 0x26ca07},  {"false", 0xca1407},  {"dataplatform", 0xe17a14}, {"ads", 0x14e1e1},
      {"iap", 0xda25a4},   {"time", 0x3fab5b},   {"savegame", 0xdbe203},     {"cloud", 0x2a89f8},
      {"fatal", 0xfa2e39}, {"friend", 0xe2c16f}, {"attribution", 0x841fe5}};
  // Compares the whole word without regard to case, so "Ads" is coloured and "loads" is not; the
  // output keeps the original spelling.
  const std::string lower = ToLower(word);
  for (const auto& [keyword, rgb] : KeywordColors) {
    if (lower == keyword)
      return fmt::format("\x1b[38;2;{};{};{}m{}\x1b[0m", rgb >> 16, rgb >> 8 & 255, rgb & 255, word);
  }
  return std::string(word);
}

}  // namespace

std::string CaptureStackTrace() {
  void* frames[32];
  const int count = backtrace(frames, std::size(frames));
  // backtrace_symbols allocates the array and its strings as one block, so a single free releases
  // them all. It returns null when it fails, which gives an empty trace.
  const std::unique_ptr<char*, void (*)(void*)> lines(backtrace_symbols(frames, count), std::free);
  return lines ? Join({lines.get(), lines.get() + count}, "\n") : "";
}

void EngineConsoleLogger::Log(LogLevel level, const std::string& message, const std::exception* exception) {
  const char* mark = level == LogLevel::Trace ? "[TRACE] " : level == LogLevel::Critical ? "[FATAL] " : "";
  // Below Warning the exception is left out here, whereas breadcrumbs carry it at every level.
  const std::string text = mark + WithCause(message, level >= LogLevel::Warning ? exception : nullptr);
  // Output sent to a file or pipe stays free of escape codes.
  const bool colorized = PlayerPrefsManager::Instance().ColorizedLogs.Get() && isatty(STDERR_FILENO);
  Console::Write(level, text, colorized ? LogColorizer::Colorize(text) : "");
}

CrashReporterLogger::CrashReporterLogger(Breadcrumb breadcrumb, Record record)
    : breadcrumb_(std::move(breadcrumb)), record_(std::move(record)) {}

void CrashReporterLogger::Log(LogLevel level, const std::string& message, const std::exception* exception) {
  if (level == LogLevel::Critical) {
    // The trace shows where Log was called, not where the exception was thrown.
    record_(message, exception ? DescribeException(*exception) : "", CaptureStackTrace());
    return;
  }
  const char* mark = level == LogLevel::Warning ? "[W] " : level == LogLevel::Error ? "[E] " : "";
  breadcrumb_(mark + WithCause(message, exception));
}

std::string LogColorizer::Colorize(std::string_view message) {
  // Takes unsigned char because isalnum is undefined for negative values, which bytes beyond ASCII
  // can have as plain char.
  const auto isWordCharacter = [](unsigned char character) { return std::isalnum(character) || character == '_'; };
  std::string result;
  // Each turn handles one word and the separators after it, which are copied unchanged. A message
  // that starts with a separator gives an empty first word, which matches no keyword.
  for (auto at = message.begin(); at != message.end();) {
    const auto wordEnd = std::find_if_not(at, message.end(), isWordCharacter);
    result += ColorizeWord({at, wordEnd});
    at = std::find_if(wordEnd, message.end(), isWordCharacter);
    result.append(wordEnd, at);
  }
  return result;
}

}  // namespace lw
