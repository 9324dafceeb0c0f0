/*
 * Turns the outcomes of backend calls into log lines and decides whether a hashed answer is
 * emitted. The templates in the header call in here once an answer has arrived. Repeated failures
 * are held back through a per-function memory, which an answer without an error clears.
 */
#include "backend/connections/backend_connection.h"

#include <utility>

#include "framework/platform/build_info.h"

namespace lw {

// Function "Buy", refused with status 404 and message "no", gives "Buy: Refused 404: no"; empty
// parts and a zero status are dropped.
std::string BackendError::DebugString() const {
  std::string text = Function.empty() ? EnumName(Kind) : Function + ": " + EnumName(Kind);
  if (Status != 0) text += " " + std::to_string(Status);
  if (!Message.empty()) text += ": " + Message;
  return text;
}

void AbstractBackendConnection::HandlePlayFabError(const BackendError& error) const {
  if (error.Kind != BackendFailure::Malformed) {
    // The same way again, whatever the message says (a time of its own, a port).
    const std::string way = EnumName(error.Kind) + " " + std::to_string(error.Status);
    // The new failure is stored even when it differs, so alternating failures each warn. A first
    // failure meets an empty entry, which no way equals.
    if (std::exchange(outages_[error.Function], way) == way) return;
  }
  logger_.Warning("Backend call failed: {0}", error.DebugString());
}

void AbstractBackendConnection::LogMalformedAnswer(const std::string& functionName, const JsonError& error) const {
  logger_.Warning("Backend call {0} answered with a result of the wrong shape: {1}", functionName, error.what());
}

void AbstractBackendConnection::LogLeftOut(const std::string& functionName, const std::string& line) const {
  logger_.Warning("The answer of {0} left out {1}", functionName, line);
}

void AbstractBackendConnection::LogBackendLogs(const std::string& functionName, const std::vector<std::string>& logs,
                                               bool failed) const {
  if (logs.empty()) return;
  std::string text = failed ? ExtractErrorLog(functionName) : "Backend log for " + functionName;
  for (const std::string& line : logs) text += "\n  " + line;
  logger_.Debug("{0}", text);
}

void HashedBackendConnection::UpdateHashes(const std::string& functionName, bool changed, const std::string& newHash,
                                           bool hasResult, const Action& emit) {
  if (!changed) return;
  // Emitting without a result would make SendHashedRequest dereference an empty optional.
  if (!hasResult) {
    Logger().Warning("Backend call {0} said that its result changed, but sent none", functionName);
    return;
  }
  // Stored before emitting, so a subscriber that calls again at once sends the new hash, and one
  // that clears the hash is not overruled.
  hashes_[functionName] = newHash;
  emit();
}

std::string VersionedBackendConnection::BuildVersion() const {
  return build_.Version();
}

}  // namespace lw
