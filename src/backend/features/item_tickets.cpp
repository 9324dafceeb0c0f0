/*
 * Redeems and grants item tickets at the backend and keeps the list of open ones. The connection
 * sends both calls through one helper that adds the timeout and rejects an answer without a list.
 * The backend class feeds the lists from the server state, redemptions and grants into Replace,
 * the one place that sets the published list. There the ids redeemed in this run are filtered out.
 */
#include "backend/features/item_tickets.h"

#include <algorithm>
#include <set>

#include "backend/features/server_state_interfaces.h"
#include "utility/reactive/reactive_extensions.h"

namespace lw {

Promise<std::vector<ItemTicketDto>> ItemTicketConnection::RedeemItemTickets(const std::vector<std::string>& ticketIds) {
  return Call("redeemItemTickets", RedeemItemTicketRequest{ticketIds});
}

Promise<std::vector<ItemTicketDto>> ItemTicketConnection::GrantItemTickets(const std::vector<ItemDto>& ticketGrants) {
  return Call("grantItemTickets", GrantItemTicketsRequest{ticketGrants});
}

template <class Request>
Promise<std::vector<ItemTicketDto>> ItemTicketConnection::Call(const char* function, const Request& request) {
  return GetRequest<ItemTicketsResult>(disposer_, function, request)
      .Timeout(disposer_, Timeout)
      .ThenContinueWith(disposer_, [this, function](const ItemTicketsResult& result) {
        // An empty list is a valid answer and clears the open tickets; a missing one is rejected,
        // so Replace isn't reached.
        if (result.ItemTickets) return Promise<std::vector<ItemTicketDto>>::Resolved(*result.ItemTickets);
        Logger().Warning("The answer of {0} lists no tickets, and changes nothing", function);
        return Promise<std::vector<ItemTicketDto>>::Rejected(BackendException("No item tickets in the answer"));
      });
}

ItemTicketBackend::ItemTicketBackend(IItemTicketConnection& connection, ILoginService& login,
                                     IInitialServerState& server, IDisposer& disposer, ILogger& logger)
    : connection_(connection), login_(login), disposer_(disposer), logger_(logger) {
  SubscribeIfPresent(disposer, server.ItemTickets(),
                     [this](const std::vector<ItemTicketDto>& tickets) { Replace(tickets); });
}

Promise<Unit> ItemTicketBackend::RedeemItemTickets(const std::vector<std::string>& ticketIds) {
  return connection_.RedeemItemTickets(ticketIds).ThenSelect(disposer_,
                                                             [this, ticketIds](const std::vector<ItemTicketDto>& open) {
                                                               // The ids must be recorded before Replace runs, as
                                                               // it filters by them. This happens on success alone,
                                                               // so tickets of a failed call stay in the list and
                                                               // can be redeemed again.
                                                               redeemed_.insert(ticketIds.begin(), ticketIds.end());
                                                               Replace(open);
                                                               return Unit{};
                                                             });
}

Promise<Unit> ItemTicketBackend::GrantItemTickets(const std::vector<ItemDto>& ticketGrants) {
  // The grants are captured by value, because the call may wait for a login long after the
  // caller's list has gone.
  return login_.DoOnNextLogin(disposer_, [this, ticketGrants] { return connection_.GrantItemTickets(ticketGrants); })
      .ThenSelect(disposer_, [this](const std::vector<ItemTicketDto>& open) {
        Replace(open);
        return Unit{};
      });
}

// A ticket listed twice is one ticket: the later listing would be redeemed and paid again.
void ItemTicketBackend::Replace(std::vector<ItemTicketDto> tickets) {
  std::set<std::string> seen;
  const size_t listed = tickets.size();
  // The insert fails for an id already seen, which marks the entry for removal: A, B, A becomes A,
  // B, with one left out.
  std::erase_if(tickets, [&seen](const ItemTicketDto& ticket) { return !seen.insert(ticket.TicketId).second; });
  if (tickets.size() < listed)
    logger_.Warning("Left out {0} item tickets whose ids were listed before", listed - tickets.size());
  // Comes after the count above, so that redeemed tickets, which are expected in late answers,
  // cause no warning.
  std::erase_if(tickets, [this](const ItemTicketDto& ticket) { return redeemed_.contains(ticket.TicketId); });
  itemTickets_.SetValueAndForceNotify(std::move(tickets));
}

}  // namespace lw
