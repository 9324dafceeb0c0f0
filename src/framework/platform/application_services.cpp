/*
 * Routes engine messages and fatal exceptions to the game's logger, passes low-memory signals
 * through the app events, and hands out device ids. The logging lasts as long as an
 * ApplicationService lives. The ids are GUIDs created on first request and then read back from the
 * preferences.
 */
#include "framework/platform/application_services.h"

#include <cstdlib>

#include "engine/core/engine_log.h"
#include "engine/core/random.h"
#include "engine/runtime/app_events.h"
#include "utility/logging/logger.h"
#include "utility/preferences/player_prefs.h"

namespace lw {
namespace {

LogLevel GetLogLevel(EngineLogType type) {
  if (type == EngineLogType::Log) return LogLevel::Information;
  return type == EngineLogType::Warning ? LogLevel::Warning : LogLevel::Error;
}

[[noreturn]] void HandleUnhandledException() {
  try {
    // Rethrowing is the way to reach the exception's text. The pointer is null when terminate was
    // called with no exception active; then nothing is logged.
    if (const std::exception_ptr exception = std::current_exception()) std::rethrow_exception(exception);
  } catch (const std::exception& exception) {
    QORLogger::Critical("[Unhandled Exception] from Exception: {0}", exception.what());
  }
  // A terminate handler must not return.
  std::abort();
}

std::string StoredGuid(Preference<std::string>& stored) {
  if (stored.Get().empty()) stored.Set(Random::NewGuid());
  return stored.Get();
}

}  // namespace

// set_terminate returns the handler it replaces, which the destructor puts back. Services that
// overlap must therefore end in reverse order.
ApplicationService::ApplicationService() : previousHandler_(std::set_terminate(&HandleUnhandledException)) {
  EngineLog::Listen(subscription_,
                    [](EngineLogType type, const std::string& message) { Logger().Log(GetLogLevel(type), message); });
}

ApplicationService::~ApplicationService() {
  std::set_terminate(previousHandler_);
}

void ApplicationWrapper::AddLowMemoryHandler(IDisposer& owner, Action handler) {
  AppEvents::Get().OnLowMemory().Subscribe(owner, std::move(handler));
}

void ApplicationWrapper::TriggerLowMemory() {
  AppEvents::Get().RaiseLowMemory();
}

std::string DeviceIdProvider::DeviceId() {
  if (platform_.IsIphone()) return StoredGuid(preferences_.IosDeviceId);
  // Each platform has its own preference, and whatever is neither iPhone nor Android shares the
  // editor's.
  return StoredGuid(platform_.IsAndroid() ? preferences_.AndroidDeviceId : preferences_.EditorDeviceId);
}

std::string DeviceIdProvider::AnalyticsDeviceId() {
  // Changing this key would give existing installations a new analytics id.
  Preference<std::string> uniqueIdentifier("DeviceUniqueIdentifier");
  return StoredGuid(uniqueIdentifier);
}

}  // namespace lw
