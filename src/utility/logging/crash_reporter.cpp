/*
 * Forwards log entries, errors and report details to one reporter held process-wide. Each
 * forwarding call looks it up afresh and does nothing while there is none.
 */
#include "utility/logging/crash_reporter.h"

#include "engine/core/process_wide.h"

namespace lw {
namespace {

struct CrashReporterInUse {
  std::shared_ptr<ICrashReporter> Reporter;
};

// The pointer is borrowed: use it at once and don't keep it, since a later Use can release the
// reporter.
ICrashReporter* CurrentCrashReporter() {
  return ProcessWide<CrashReporterInUse>().Reporter.get();
}

}  // namespace

void CrashReporterWrapper::Use(std::shared_ptr<ICrashReporter> reporter) {
  ProcessWide<CrashReporterInUse>().Reporter = std::move(reporter);
}

void CrashReporterWrapper::Log(const std::string& message) {
  if (ICrashReporter* reporter = CurrentCrashReporter()) reporter->Log(message);
}

void CrashReporterWrapper::RecordCustomException(const std::string& name, const std::string& reason,
                                                 const std::string& stackTrace) {
  // Goes first because RecordException receives only the name; the reason and stack trace reach
  // the reporter through this entry alone.
  Log("name: " + name + "\nreason: " + reason + "\nstack trace: " + stackTrace);
  if (ICrashReporter* reporter = CurrentCrashReporter()) reporter->RecordException(name);
}

void CrashReporterWrapper::SetKeyValue(const std::string& key, const std::string& value) {
  if (ICrashReporter* reporter = CurrentCrashReporter()) reporter->SetKeyValue(key, value);
}

void CrashReporterWrapper::SetUserIdentifier(const std::string& id) {
  if (ICrashReporter* reporter = CurrentCrashReporter()) reporter->SetUserIdentifier(id);
}

}  // namespace lw
