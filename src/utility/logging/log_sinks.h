#pragma once

#include "utility/logging/logger.h"

namespace lw {

// The calls that led here, one a line.
std::string CaptureStackTrace();

// Writes to the console: the terminal, and the run log once one is open.
class EngineConsoleLogger final : public ILogger {
 public:
  void Log(LogLevel level, const std::string& message, const std::exception* exception) override;
  bool LogEnabled(LogLevel level) const override { return level != LogLevel::None; }
};

// Turns messages into a crash reporter's breadcrumbs, and critical ones into recorded exceptions.
class CrashReporterLogger final : public ILogger {
 public:
  using Breadcrumb = Callback<void(const std::string& text)>;
  using Record = Callback<void(const std::string& name, const std::string& reason, const std::string& stackTrace)>;

  CrashReporterLogger(Breadcrumb breadcrumb, Record record);

  void Log(LogLevel level, const std::string& message, const std::exception* exception) override;
  bool LogEnabled(LogLevel level) const override { return level > LogLevel::Debug && level != LogLevel::None; }

 private:
  Breadcrumb breadcrumb_;
  Record record_;
};

class LogColorizer {
 public:
  // Gives a few keywords, in any case and as whole words, their terminal colours.
  static std::string Colorize(std::string_view message);
};

}  // namespace lw
