#pragma once

#include <memory>
#include <string>

namespace lw {

// The outside service that collects crashes and non-fatal errors.
class ICrashReporter {
 public:
  virtual ~ICrashReporter() = default;

  virtual void Log(const std::string& message) = 0;
  virtual void RecordException(const std::string& message) = 0;
  virtual void SetKeyValue(const std::string& key, const std::string& value) = 0;
  virtual void SetUserIdentifier(const std::string& id) = 0;
};

// How the game talks to its crash reporter. Until one is put in use, reports go nowhere.
class CrashReporterWrapper {
 public:
  static void Use(std::shared_ptr<ICrashReporter> reporter);

  // A breadcrumb; and a non-fatal exception, whose details go into a breadcrumb before it.
  static void Log(const std::string& message);
  static void RecordCustomException(const std::string& name, const std::string& reason,
                                    const std::string& stackTrace = {});

  // What accompanies every later report.
  static void SetKeyValue(const std::string& key, const std::string& value);
  static void SetUserIdentifier(const std::string& id);
};

}  // namespace lw
