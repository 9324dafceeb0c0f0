#include "items/tickets/item_tickets.h"
#include "app/wiring.h"
#include "engine/container/container.h"

namespace lw {

// The server's item tickets, paid as they leave its list. Until the targeted gifts panel shows them, they are
// redeemed as they come.
void WireItemTickets(Wiring& wiring) {
  wiring.Bind(Phase::SmallHuds, [](Container& game) { game.BindSingle<ItemTicketServerStateModel>(); });
  wiring.Create(Phase::SmallHuds, [](Container& game) { game.Instantiate<ItemTicketCollector>(); });
}

}  // namespace lw
