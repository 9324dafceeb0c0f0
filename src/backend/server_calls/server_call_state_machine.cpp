/*
 * Guards the life of one server call: a requested move is checked against the table, and only an
 * allowed one reaches the watched property; a refused one leaves the state as it was and a warning
 * in the log.
 */
#include "backend/server_calls/server_call_state_machine.h"

#include "utility/text/format.h"

namespace lw {

bool ServerCallStateMachine::IsAllowed(ServerCallState from, ServerCallState to) {
  using enum ServerCallState;
  switch (to) {
    case Sent: return from == Pending;
    case Success:
    case Cancel: return from == Pending || from == Sent;
    case Timeout: return from == Sent;
    // Timeout may still become Error, so that a timed-out call that is not retried can end as
    // failed.
    case Error: return from == Pending || from == Sent || from == Timeout;
    case Pending: return false;
  }
  return false;
}

void ServerCallStateMachine::MoveTo(ServerCallState wanted) {
  if (!IsAllowed(State(), wanted)) {
    logger_.Warning(
        Format("Server Call tried to transition from state '{0}' to '{1}', but that transition is not defined.",
               EnumName(State()), EnumName(wanted)));
    return;
  }
  state_.Set(wanted);
}

}  // namespace lw
