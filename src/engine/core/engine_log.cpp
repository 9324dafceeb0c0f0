/*
 * Passes engine messages to the registered listeners, or to the console when there are none. One
 * process-wide state holds the listeners and a flag that is up while they run. CurrentException
 * turns the exception in flight into such a message, which is how Guarded reports what it caught.
 */
#include "engine/core/engine_log.h"

#include <exception>

#include "engine/core/callback_list.h"
#include "engine/core/console.h"
#include "engine/core/process_wide.h"
#include "engine/core/type_name.h"

namespace lw {
namespace {

struct EngineLogState {
  CallbackList<EngineLogType, const std::string&> Listeners;
  bool IsWriting = false;
};

LogLevel ConsoleLevel(EngineLogType type) {
  switch (type) {
    case EngineLogType::Log: return LogLevel::Information;
    case EngineLogType::Warning: return LogLevel::Warning;
    case EngineLogType::Error: return LogLevel::Error;
    case EngineLogType::Exception: return LogLevel::Critical;
  }
  // Reached only by a value outside the enumerators.
  return LogLevel::Error;
}

}  // namespace

void EngineLog::Write(EngineLogType type, const std::string& message) {
  auto& state = ProcessWide<EngineLogState>();
  // A message written while the listeners run goes to the console; handing it to them again could
  // recurse without end.
  if (state.Listeners.IsEmpty() || state.IsWriting) {
    Console::Write(ConsoleLevel(type), message);
    return;
  }
  state.IsWriting = true;
  state.Listeners.Call(type, message);
  state.IsWriting = false;
}

void EngineLog::Listen(IDisposer& owner, Listener listener) {
  ProcessWide<EngineLogState>().Listeners.Add(owner, std::move(listener));
}

void EngineLog::CurrentException() {
  try {
    // Rethrowing recovers the type of the exception, so this must run inside a catch handler; with
    // no exception in flight, a bare throw ends the process.
    throw;
  } catch (const std::exception& error) {
    // The reference is polymorphic, so typeid gives the class that was thrown, not std::exception.
    Write(EngineLogType::Exception, TypeName(typeid(error)) + ": " + error.what());
  } catch (...) {
    Write(EngineLogType::Exception, "Unknown exception");
  }
}

}  // namespace lw
