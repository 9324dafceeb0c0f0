/*
 * Gives savegame tests the text of stored saves, and one object that collects error lines and
 * crash breadcrumbs in two separate lists, which tests search by substring.
 */
#pragma once

#include <algorithm>

#include "domain/mine_identifier.h"
#include "engine/files/files.h"
#include "support/source_path.h"
#include "support/standard_mines.h"
#include "support/test_support.h"
#include "utility/logging/crash_reporter.h"
#include "utility/logging/logger.h"

namespace lw {

// A file of tests/saves.
inline std::string StoredSave(const std::string& name) {
  // The name comes without folder or extension: "late" reads tests/saves/late.json.
  return files::Read(SourcePath("tests/saves/" + name + ".json"));
}

// The errors that are logged, and the crash reporter's breadcrumbs, from its creation on.
class Diagnostics final : public ILogger, public ICrashReporter {
 public:
  static std::shared_ptr<Diagnostics> Listen() {
    auto diagnostics = std::make_shared<Diagnostics>();
    QORLogger::Factory().AddLogger(diagnostics);
    CrashReporterWrapper::Use(diagnostics);
    return diagnostics;
  }

  bool Logged(std::string_view text) const { return AnyContains(Errors, text); }
  bool Reported(std::string_view text) const { return AnyContains(Reports, text); }

  // Both lists only grow here; a test that wants later lines alone clears them first.
  std::vector<std::string> Errors;
  std::vector<std::string> Reports;

 private:
  // Case counts, and an empty text matches as soon as there is one line.
  static bool AnyContains(const std::vector<std::string>& lines, std::string_view text) {
    return std::ranges::any_of(lines, [text](const std::string& line) { return line.find(text) != line.npos; });
  }

  void Log(LogLevel, const std::string& message, const std::exception*) override { Errors.push_back(message); }
  // The level is filtered here alone: Log stores whatever it is handed.
  bool LogEnabled(LogLevel level) const override { return level >= LogLevel::Error; }
  void Log(const std::string& message) override { Reports.push_back(message); }
  // Dropped, so a recorded exception never makes Reported true.
  void RecordException(const std::string&) override {}
  void SetKeyValue(const std::string&, const std::string&) override {}
  void SetUserIdentifier(const std::string&) override {}
};

}  // namespace lw
