#pragma once

#include <set>
#include <string>
#include <vector>

#include "backend/connections/backend_connection.h"
#include "backend/connections/login.h"
#include "backend/features/server_state_interfaces.h"

// Item tickets: items that wait on the server until the game redeems them. The game pays out the items of every ticket
// that leaves the list of open tickets.

namespace lw {

class IInitialServerState;

class IItemTicketBackend {
 public:
  virtual ~IItemTicketBackend() = default;

  // The player's open tickets, anew with each answer, even when it is the same.
  virtual ReadOnlyProperty<std::vector<ItemTicketDto>> ItemTickets() const = 0;
  // Both answer with the open tickets after the change, which replace the list; a failed call leaves it as it was.
  virtual Promise<Unit> RedeemItemTickets(const std::vector<std::string>& ticketIds) = 0;
  // Waits until the player is online and logged in.
  virtual Promise<Unit> GrantItemTickets(const std::vector<ItemDto>& ticketGrants) = 0;
};

struct RedeemItemTicketRequest {
  std::vector<std::string> TicketIds;
  LW_FIELDS(TicketIds)
};

struct GrantItemTicketsRequest {
  std::vector<ItemDto> Items;
  LW_FIELDS(Items)
};

// The answer of both calls. An answer without the list counts as failed.
struct ItemTicketsResult {
  static constexpr ListBound ListBounds[] = {{"ItemTickets", ServerListBounds::ItemTickets}};
  std::optional<std::vector<ItemTicketDto>> ItemTickets;
  LW_FIELDS(ItemTickets)
};

class IItemTicketConnection {
 public:
  virtual ~IItemTicketConnection() = default;
  // "redeemItemTickets" and "grantItemTickets", each given 10 seconds.
  virtual Promise<std::vector<ItemTicketDto>> RedeemItemTickets(const std::vector<std::string>& ticketIds) = 0;
  virtual Promise<std::vector<ItemTicketDto>> GrantItemTickets(const std::vector<ItemDto>& ticketGrants) = 0;
};

class ItemTicketConnection final : public Implements<AbstractBackendConnection, IItemTicketConnection> {
 public:
  static constexpr double Timeout = 10;

  LW_INJECT(ItemTicketConnection(IBackendClient& client, IAnalyticsBus& analytics, ILogger& logger,
                                 IDisposer& disposer))
      : Implements(client, analytics, logger), disposer_(disposer) {}

  Promise<std::vector<ItemTicketDto>> RedeemItemTickets(const std::vector<std::string>& ticketIds) override;
  Promise<std::vector<ItemTicketDto>> GrantItemTickets(const std::vector<ItemDto>& ticketGrants) override;

 private:
  template <class Request>
  Promise<std::vector<ItemTicketDto>> Call(const char* function, const Request& request);

  IDisposer& disposer_;
};

// The list comes from every answer of the server state and of the two calls. A ticket that this run has redeemed is
// left out of every later list, even of an answer that was under way before the redemption, so that it is paid once.
class ItemTicketBackend final : public Implements<IItemTicketBackend> {
 public:
  LW_INJECT(ItemTicketBackend(IItemTicketConnection& connection, ILoginService& login, IInitialServerState& server,
                              IDisposer& disposer, ILogger& logger));

  ReadOnlyProperty<std::vector<ItemTicketDto>> ItemTickets() const override { return itemTickets_; }
  Promise<Unit> RedeemItemTickets(const std::vector<std::string>& ticketIds) override;
  Promise<Unit> GrantItemTickets(const std::vector<ItemDto>& ticketGrants) override;

 private:
  void Replace(std::vector<ItemTicketDto> tickets);

  IItemTicketConnection& connection_;
  ILoginService& login_;
  IDisposer& disposer_;
  ILogger& logger_;
  std::set<std::string> redeemed_;
  ReactiveProperty<std::vector<ItemTicketDto>> itemTickets_;
};

}  // namespace lw
