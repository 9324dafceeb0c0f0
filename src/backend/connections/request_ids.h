#pragma once

#include <memory>
#include <string>

#include "engine/core/enum.h"

namespace lw {

// A call that changes what the server keeps carries an id, and the server carries out one id once: the same id again
// gets the first answer and changes nothing. So a call whose answer was lost is asked again safely.
inline constexpr auto RequestIdHeader = "Idempotency-Key";

// What the transport knows of an identified call once it ended. Ran: the server answered it. Refused: the server
// judged it and changed nothing. NotRun: it never reached the server. Unknown: no answer came (a time-out, or one that
// does not read), so it may have run.
LW_ENUM(RequestOutcome, Pending, Ran, Refused, NotRun, Unknown);

struct IdentifiedRequest {
  std::string Id;
  RequestOutcome Outcome = RequestOutcome::Pending;
};

// Every call that a connection makes while this lives carries the request's id, and reports its outcome to it. Scopes
// nest; the innermost counts.
class RequestIdScope {
 public:
  explicit RequestIdScope(std::shared_ptr<IdentifiedRequest> request);
  ~RequestIdScope();
  RequestIdScope(const RequestIdScope&) = delete;
  RequestIdScope& operator=(const RequestIdScope&) = delete;

  // The request of the innermost scope, or null.
  static std::shared_ptr<IdentifiedRequest> Current();

 private:
  std::shared_ptr<IdentifiedRequest> outer_;
};

}  // namespace lw
