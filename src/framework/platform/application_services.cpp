#include "framework/platform/application_services.h"

#include <cstdlib>

#include "engine/core/engine_log.h"
#include "engine/core/random.h"
#include "engine/platform/preferences_store.h"
#include "engine/runtime/app_events.h"
#include "utility/logging/logger.h"

namespace lw {
namespace {

LogLevel GetLogLevel(EngineLogType type) {
  if (type == EngineLogType::Log) return LogLevel::Information;
  return type == EngineLogType::Warning ? LogLevel::Warning : LogLevel::Error;
}

[[noreturn]] void HandleUnhandledException() {
  try {
    if (const std::exception_ptr exception = std::current_exception()) std::rethrow_exception(exception);
  } catch (const std::exception& exception) {
    QORLogger::Critical("[Unhandled Exception] from Exception: {0}", exception.what());
  }
  std::abort();
}

std::string StoredGuid(std::string_view key) {
  PreferencesStore& preferences = PreferencesStore::Get();
  if (preferences.GetString(key).empty()) {
    preferences.SetString(key, Random::NewGuid());
    preferences.Save();
  }
  return preferences.GetString(key);
}

}  // namespace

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
  return StoredGuid(platform_.IsIphone() ? "IosId" : platform_.IsAndroid() ? "AndroidId" : "EditorId");
}

std::string DeviceIdProvider::AnalyticsDeviceId() {
  return StoredGuid("DeviceUniqueIdentifier");
}

}  // namespace lw
