#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "backend/connections/backend_client.h"
#include "engine/core/ordered_map.h"

namespace lw {

// The header in which every call after a login carries the session that the login opened.
inline constexpr auto SessionTicketHeader = "X-Session-Ticket";
// The member of a login's result that holds the ticket.
inline constexpr auto SessionTicketMember = "SessionTicket";

// The session that the last login opened on the server. Its ticket lives in memory only: it is never logged, stored or
// shown, and a new run logs in anew. A call that the server refuses with 401 while a ticket went with it has run out
// of its session: the login that opened it is sent once more, and then the call.
class BackendSession {
 public:
  static bool IsLogin(std::string_view function) {
    return function == "loginWithDevice" || function == "loginWithPlatform";
  }

  // A login's answer opens the session that its ticket names. One without a ticket (no account of that device or
  // platform) leaves the session as it was: the player is still logged in as before, e.g. while linking a platform.
  void Take(const BackendCall& call, const BackendAnswer& answer);
  void AddTo(OrderedMap<std::string, std::string>& headers) const;
  // Counts the sessions opened: a call sent under an earlier one than the current was refused for an old ticket.
  std::uint64_t Number() const { return number_; }

  // The login to send again for a call that the server refused for want of a valid session; none for another
  // answer, for the login calls themselves, and while no login opened a session.
  std::optional<BackendCall> Renewal(const BackendCall& refused, const BackendAnswer& answer) const;

 private:
  std::string ticket_;
  std::optional<BackendCall> login_;
  std::uint64_t number_ = 0;
};

}  // namespace lw
