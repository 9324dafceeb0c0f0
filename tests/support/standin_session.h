#pragma once

#include <string>

#include "backend/connections/session_ticket.h"
#include "standins/backend/standin_backend.h"

namespace lw {

// `request` as `player` sends it after a login: with the ticket of a session of its own.
inline HttpRequest InSessionOf(StandInBackend& server, const std::string& player, HttpRequest request) {
  request.Headers[SessionTicketHeader] = server.OpenSession(player);
  return request;
}

// A login for clients whose player is fixed in the test: it opens a session of `player` without an account, so that
// the client carries its ticket from then on.
inline void HandleLoginOf(StandInBackend& server, const std::string& player) {
  server.Handle("loginWithDevice",
                [&server, player](const StandInRequest&) {
                  return StandInReply{.Result = Json::Object(
                                          {{"PlayerId", player}, {SessionTicketMember, server.OpenSession(player)}})};
                },
                {.NeedsPlayer = false});
}

}  // namespace lw
