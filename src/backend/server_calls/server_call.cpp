/*
 * Builds the texts that describe failed server calls, for exceptions and for log lines.
 */
#include "backend/server_calls/server_call.h"

#include <typeinfo>

#include "engine/core/type_name.h"
#include "utility/text/format.h"

namespace lw {

ServerCallExecutionException::ServerCallExecutionException(const std::string& error, const std::string& message,
                                                           const std::string& stackTrace,
                                                           const std::vector<std::string>& errorLogs)
    : Error([&] {
        std::string logs;
        for (const std::string& line : errorLogs) logs += (logs.empty() ? "" : "\n") + line;
        // Placeholder 0 is the line break, used four times; without log lines, an empty line stays
        // between message and stack trace.
        return Format("{1}{0}{2}{0}{3}{0}{4}", "\n", error, message, logs, stackTrace);
      }()) {}

std::string FullText(const Failure& failure) {
  try {
    // Rethrowing lets typeid see the error's real type through the base reference.
    failure.Throw();
  } catch (const std::exception& error) {
    return TypeName(typeid(error)) + ": " + error.what();
  } catch (...) {
    return "unknown: " + failure.Message();
  }
}

}  // namespace lw
