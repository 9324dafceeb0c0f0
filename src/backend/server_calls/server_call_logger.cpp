/*
 * Turns repeated failures into single warnings. Two maps under the same key, the request's
 * one-line text, hold the message last written and its running number; a success removes both
 * entries, so the next failure is written afresh.
 */
#include "backend/server_calls/server_call_logger.h"

#include <algorithm>
#include <typeinfo>

#include "engine/core/type_name.h"
#include "utility/logging/logger.h"

namespace lw {

void ServerCallLogger::Error(const IServerCallRequest& request, const Failure& exception, const std::string& message) {
  (void)exception;
  const std::string call = OneLine(request);
  const auto known = failing_.find(call);
  if (known != failing_.end() && known->second == message) return;
  // Only a new key makes room; a known request with a changed message overwrites its own entry and
  // counts as the newest again.
  if (known == failing_.end() && failing_.size() >= kRememberedFailures) {
    const auto oldest = std::ranges::min_element(since_, {}, [](const auto& entry) { return entry.second; });
    failing_.erase(oldest->first);
    since_.erase(oldest);
  }
  failing_[call] = message;
  since_[call] = ++failures_;
  logger_.Warning("{0} ({1})", message, call);
}

void ServerCallLogger::Succeeded(const IServerCallRequest& request) {
  const std::string call = OneLine(request);
  if (failing_.erase(call) == 0) return;
  since_.erase(call);
  logger_.Info("Got through again: {0}", call);
}

// The request's type and text with its line breaks and indents folded into single spaces.
std::string ServerCallLogger::OneLine(const IServerCallRequest& request) {
  std::string line = TypeName(typeid(request)) + ": ";
  bool space = false;
  for (const char c : request.ToString()) {
    if (c == '\n' || c == '\r' || c == '\t' || c == ' ') {
      space = true;
      continue;
    }
    // A run of blanks becomes one space, and only before a further character: the lines "  a" and
    // "  b" give "a b", with nothing doubled after the colon or left at the end.
    if (space && line.back() != ' ') line += ' ';
    space = false;
    line += c;
  }
  return line;
}

}  // namespace lw
