#pragma once

#include <optional>
#include <string>
#include <vector>

#include "engine/core/disposable.h"
#include "engine/core/enum.h"
#include "engine/json/json.h"

namespace lw {

// One call of a named server function, for the player who is logged in (or nobody, for the login calls).
struct BackendCall {
  std::string Function;
  Json Argument;
  // Asks the server to note the call in the player's event stream. Every call of the game does.
  bool GeneratePlayStreamEvent = true;
  // How many changes of the player's stored data the call makes; the request counter of the developer tools adds it up.
  int AmountOfPlayerUpdates = 0;
};

// Why a call brought back nothing usable. Only Refused comes from the server's own judgement.
LW_ENUM(BackendFailure, CannotConnect, TimedOut, Refused, Malformed);

// The service's report of one call.
class IBackendEvent {
 public:
  virtual ~IBackendEvent() = default;
  virtual bool Success() const = 0;
  virtual std::string DebugString() const = 0;
};

struct BackendError {
  BackendFailure Kind = BackendFailure::CannotConnect;
  // The HTTP status of a refusal (401, 500, ...), else 0.
  int Status = 0;
  std::string Message;
  std::string Function;

  // "<Function>: <Kind> <Status>: <Message>", for log lines.
  std::string DebugString() const;
};

// The report of a failed call, as exceptions keep it.
class BackendErrorEvent final : public IBackendEvent {
 public:
  explicit BackendErrorEvent(BackendError error) : error_(std::move(error)) {}

  bool Success() const override { return false; }
  std::string DebugString() const override { return error_.DebugString(); }
  const BackendError& Error() const { return error_; }

 private:
  BackendError error_;
};

// What came back: the function's result and the lines that it logged, or the error.
struct BackendAnswer {
  Json Result;
  std::vector<std::string> Logs;
  std::optional<BackendError> Error;
};

// The way to the game's server. Each call is answered exactly once, in a later frame and never inside Call, unless
// `owner` ends first, which abandons it. It names the logged-in player and the server-script revision by itself.
class IBackendClient {
 public:
  virtual ~IBackendClient() = default;
  virtual void Call(IDisposer& owner, const BackendCall& call, Callback<void(const BackendAnswer&)> done) = 0;
};

}  // namespace lw
