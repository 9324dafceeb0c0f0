#pragma once

#include <cstddef>
#include <map>
#include <string>

#include "backend/server_calls/server_call.h"
#include "engine/container/inject.h"

namespace lw {

class ILogger;

// Writes only the failures of attempts, with the request, on one line: as warnings, since a server that cannot be
// reached or refuses is the ordinary lot of a phone, not a fault of the game. A request that keeps failing the same
// way while it is tried again is written once, and once more when it gets through at last. The rest is left
// unwritten.
class ServerCallLogger final : public Implements<IServerCallLogger> {
 public:
  LW_INJECT(ServerCallLogger(ILogger& logger)) : logger_(logger) {}

  void Trace(const IServerCallRequest&, const std::string&) override {}
  void Warning(const std::string&) override {}
  void Warning(const IServerCallRequest&, const std::string&) override {}
  void Debug(const std::string&) override {}
  void Error(const IServerCallRequest& request, const Failure& exception, const std::string& message) override;
  void Succeeded(const IServerCallRequest& request) override;

 private:
  // How many failing requests are remembered; beyond that the oldest are forgotten, and may be written again.
  static constexpr std::size_t kRememberedFailures = 64;

  static std::string OneLine(const IServerCallRequest& request);

  ILogger& logger_;
  // The last failure that was written, by the request's text, and the order in which they came.
  std::map<std::string, std::string> failing_;
  std::map<std::string, std::size_t> since_;
  std::size_t failures_ = 0;
};

}  // namespace lw
