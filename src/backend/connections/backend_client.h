#pragma once

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "backend/connections/request_ids.h"
#include "engine/core/disposable.h"
#include "engine/core/enum.h"
#include "engine/json/json.h"
#include "engine/json/json_shape.h"
#include "utility/promises/promise.h"

namespace lw {

class JsonFiller;

// A result read straight into its record as the text of the answer is read (engine/json/read_apart_text.h), for the
// connection that asked for it.
class IResultReading {
 public:
  virtual ~IResultReading() = default;
  // What the events of the result go to.
  virtual JsonFiller& Filler() = 0;
};

// One call of a named server function, for the player who is logged in (or nobody, for the login calls).
struct BackendCall {
  std::string Function;
  Json Argument;
  // Asks the server to note the call in the player's event stream. Every call of the game does.
  bool GeneratePlayStreamEvent = true;
  // How many changes of the player's stored data the call makes; the request counter of the developer tools adds it up.
  int AmountOfPlayerUpdates = 0;
  // A refusal for the social network's run-out token signs the player in anew and sends the call once more; the
  // calls that link a token do not, so that a renewal never waits for itself.
  bool RenewsExpiredSocialToken = true;
  // The id of a call that changes what the server keeps, which hears how the call ended; null for the others.
  std::shared_ptr<IdentifiedRequest> Request;
  // What of the result its reader looks at (engine/json/json_shape.h), so that the rest of an answer costs no memory;
  // null builds the whole result.
  const JsonShape* ResultShape = nullptr;
  // Where set, a result that comes as text is read straight into a record that this makes, and no document of it is
  // built (BackendAnswer::Reading).
  std::function<std::shared_ptr<IResultReading>()> ReadsResult;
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

  // The server's word for a call that it refused because the player's token of the social network has run out.
  static constexpr auto ExpiredSocialTokenMessage = "SocialNetworkTokenExpired";

  // "<Function>: <Kind> <Status>: <Message>", for log lines.
  std::string DebugString() const;
  bool IsExpiredSocialToken() const {
    return Kind == BackendFailure::Refused && Status == 401 && Message == ExpiredSocialTokenMessage;
  }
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
  // The result as a document, built only for a call that gives no reading of its own (see Reading), as a test's call
  // by its function's name alone; every call of the game's connections gives one.
  Json Result;
  std::vector<std::string> Logs;
  std::optional<BackendError> Error;
  // The lists of the result cut at their bounds as it was read, each as (path within the result, what was left out).
  std::vector<std::pair<std::string, std::string>> LeftOut;
  // The result as read straight into its record, where the call asked for that; Result is then null.
  std::shared_ptr<IResultReading> Reading;
  // A login's session ticket, as its result held it, for the client's session alone.
  std::optional<std::string> SessionTicket;
};

// Signs the player in to the social network anew and links the fresh token to the backend account, after the server
// refused a call for the old token. A renewal asked for while one runs shares it.
class ISocialTokenRenewal {
 public:
  virtual ~ISocialTokenRenewal() = default;
  virtual Promise<> RenewSocialToken() = 0;
};

// The way to the game's server. Each call is answered exactly once, in a later frame and never inside Call, unless
// `owner` ends first, which abandons it. It names the logged-in player and the server-script revision by itself.
class IBackendClient {
 public:
  virtual ~IBackendClient() = default;
  virtual void Call(IDisposer& owner, const BackendCall& call, Callback<void(const BackendAnswer&)> done) = 0;
};

}  // namespace lw
