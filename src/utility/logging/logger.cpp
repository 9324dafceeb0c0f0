/*
 * Passes a message through two filters, the level held by one process-wide factory and then each
 * sink's own. The factory takes its level from the preferences once, when it is built, so a later
 * change there counts only after UpdateLogLevel. Loggers hold nothing but their prefix.
 */
#include "utility/logging/logger.h"

#include <algorithm>

#include "engine/core/process_wide.h"
#include "engine/core/type_name.h"
#include "engine/platform/platform.h"
#include "utility/logging/log_sinks.h"
#include "utility/preferences/player_prefs.h"

namespace lw {

Logger::Logger(std::string_view category) : group_(category.empty() ? "" : Format("[{0}] ", category)) {}

void Logger::Log(LogLevel level, const std::string& message, const std::exception* exception) {
  if (!LogEnabled(level)) return;
  // A copy, because a sink may add another.
  for (const auto& sink : std::vector(QORLogger::Factory().sinks_)) {
    // With the level at Debug, a Debug message reaches the console, while CrashReporterLogger
    // declines it.
    if (sink->LogEnabled(level)) sink->Log(level, group_ + message, exception);
  }
}

bool Logger::LogEnabled(LogLevel level) const {
  return level >= QORLogger::Factory().Level();
}

LoggerFactory::LoggerFactory()
    : sinks_{std::make_shared<EngineConsoleLogger>()}, logLevel_(QORLogger::DefaultLogLevel()) {}

ILogger& LoggerFactory::CreateLogger(IDisposer& owner, std::string_view category) {
  return Make<Logger>(owner, category);
}

void LoggerFactory::AddLogger(std::shared_ptr<ILogger> sink) {
  // Compares run-time classes through the pointers, so `sink` must not be null.
  const auto isSameClass = [&added = *sink](const auto& other) { return typeid(*other) == typeid(added); };
  if (std::none_of(sinks_.begin(), sinks_.end(), isSameClass)) sinks_.push_back(std::move(sink));
}

LoggerFactory& QORLogger::Factory() {
  return ProcessWide<LoggerFactory>();
}

LogLevel QORLogger::DefaultLogLevel() {
  if (PlayerPrefsManager::Instance().LogsDisabled.Get()) return LogLevel::None;
  return Platform::Get().IsDevelopmentBuild() ? LogLevel::Debug : LogLevel::Information;
}

std::string DescribeException(const std::exception& exception) {
  // For a caught base reference, typeid still gives the derived class.
  return TypeName(typeid(exception)) + ": " + exception.what();
}

}  // namespace lw
