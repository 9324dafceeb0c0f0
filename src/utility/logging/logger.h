#pragma once

#include <exception>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/console.h"
#include "engine/core/disposable.h"
#include "utility/text/format.h"

namespace lw {

// Where a class writes its diagnostics. The container gives each class its own, named after it:
//   logger_.Warning("Mine {0} has no record", mineNumber);
//   logger_.Error(error, "Could not save");
class ILogger {
 public:
  virtual ~ILogger() = default;

  virtual void Log(LogLevel level, const std::string& message, const std::exception* exception = nullptr) = 0;
  virtual bool LogEnabled(LogLevel level) const = 0;

  template <class... Values>
  void Trace(std::string_view message, const Values&... values) {
    Write(LogLevel::Trace, nullptr, message, values...);
  }
  template <class... Values>
  void Debug(std::string_view message, const Values&... values) {
    Write(LogLevel::Debug, nullptr, message, values...);
  }
  template <class... Values>
  void Info(std::string_view message, const Values&... values) {
    Write(LogLevel::Information, nullptr, message, values...);
  }
  template <class... Values>
  void Warning(std::string_view message, const Values&... values) {
    Write(LogLevel::Warning, nullptr, message, values...);
  }
  template <class... Values>
  void Error(std::string_view message, const Values&... values) {
    Write(LogLevel::Error, nullptr, message, values...);
  }
  template <class... Values>
  void Critical(std::string_view message, const Values&... values) {
    Write(LogLevel::Critical, nullptr, message, values...);
  }

  // The same with the exception that caused it.
  template <class... Values>
  void Warning(const std::exception& cause, std::string_view message, const Values&... values) {
    Write(LogLevel::Warning, &cause, message, values...);
  }
  template <class... Values>
  void Error(const std::exception& cause, std::string_view message, const Values&... values) {
    Write(LogLevel::Error, &cause, message, values...);
  }
  template <class... Values>
  void Critical(const std::exception& cause, std::string_view message, const Values&... values) {
    Write(LogLevel::Critical, &cause, message, values...);
  }

 private:
  template <class... Values>
  void Write(LogLevel level, const std::exception* cause, std::string_view message, const Values&... values) {
    if (LogEnabled(level)) Log(level, Format(message, values...), cause);
  }
};

// Puts "[category] " before each message and hands it to the process's sinks.
class Logger final : public ILogger {
 public:
  explicit Logger(std::string_view category = {});

  void Log(LogLevel level, const std::string& message, const std::exception* exception = nullptr) override;
  bool LogEnabled(LogLevel level) const override;

 private:
  std::string group_;
};

// The sinks and the level that all loggers share. It starts with the console as its one sink.
class LoggerFactory {
 public:
  LoggerFactory();

  // A logger that `owner` keeps.
  ILogger& CreateLogger(IDisposer& owner, std::string_view category);
  // Adds a sink for the rest of the run, unless one of the same class is there.
  void AddLogger(std::shared_ptr<ILogger> sink);

  LogLevel Level() const { return logLevel_; }
  void UpdateLogLevel(LogLevel level) { logLevel_ = level; }

 private:
  friend class Logger;

  std::vector<std::shared_ptr<ILogger>> sinks_;
  LogLevel logLevel_;
};

// Logging for code that no container creates. Only errors get through.
class QORLogger {
 public:
  static LoggerFactory& Factory();
  // None when logs are disabled in the preferences, Debug in development builds, otherwise Information.
  static LogLevel DefaultLogLevel();

  template <class... Args>
  static void Error(const Args&... args) {
    Logger().Error(args...);
  }
  template <class... Args>
  static void Critical(const Args&... args) {
    Logger().Critical(args...);
  }
};

// "Type: message".
std::string DescribeException(const std::exception& exception);

}  // namespace lw
