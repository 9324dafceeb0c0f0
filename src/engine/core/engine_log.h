#pragma once

#include <string>
#include <string_view>

#include "engine/core/callback.h"

namespace lw {

class IDisposer;

enum class EngineLogType { Log, Warning, Error, Exception };

// The engine's own messages, for layers below the game's logger. They go to the listeners, or to the console while
// there is none.
class EngineLog {
 public:
  using Listener = Callback<void(EngineLogType, const std::string&)>;

  static void Write(EngineLogType type, const std::string& message);
  static void Info(const std::string& message) { Write(EngineLogType::Log, message); }
  static void Warning(const std::string& message) { Write(EngineLogType::Warning, message); }
  static void Error(const std::string& message) { Write(EngineLogType::Error, message); }

  static void Listen(IDisposer& owner, Listener listener);

  // Logs the exception that is being handled, with its type.
  static void CurrentException();
};

// Runs `function`, and logs what escapes it instead of passing it on.
template <class F>
void Guarded(F&& function) {
  try {
    function();
  } catch (...) {
    EngineLog::CurrentException();
  }
}

}  // namespace lw
