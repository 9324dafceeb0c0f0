#pragma once

#include "backend/server_calls/server_call.h"
#include "engine/container/inject.h"

namespace lw {

class ILogger;

// Writes only the failures of attempts, with the request: as warnings, since a server that cannot be reached or
// refuses is the ordinary lot of a phone, not a fault of the game. The rest is left unwritten.
class ServerCallLogger final : public Implements<IServerCallLogger> {
 public:
  LW_INJECT(ServerCallLogger(ILogger& logger)) : logger_(logger) {}

  void Trace(const IServerCallRequest&, const std::string&) override {}
  void Warning(const std::string&) override {}
  void Warning(const IServerCallRequest&, const std::string&) override {}
  void Debug(const std::string&) override {}
  void Error(const IServerCallRequest& request, const Failure& exception, const std::string& message) override;

 private:
  ILogger& logger_;
};

}  // namespace lw
