#include "items/tickets/item_tickets.h"
#include "app/wiring.h"
#include "engine/container/container.h"
#include "framework/contexts/config_binding.h"
#include "framework/views/view_bindings.h"
#include "items/tickets/churned_reward.h"
#include "rewards/gifts/targeted_gifts.h"

namespace lw {

// The server's item tickets, paid as they leave its list. The player collects them from the targeted gifts' popup.
void WireItemTickets(Wiring& wiring) {
  wiring.Bind(Phase::Project, [](Container& project) { BindConfig<ItemTicketConfig>(project, "item_tickets"); });
  wiring.Bind(Phase::Project,
              [](Container& project) { BindConfig<TargetedGiftsCollectionConfig>(project, "targeted_gifts"); });
  wiring.Bind(Phase::SmallHuds, [](Container& game) { game.BindSingle<ItemTicketServerStateModel>(); });
  wiring.Create(Phase::SmallHuds, [](Container& game) { game.Instantiate<PlayerChurnedRewardCollectedEmitter>(); });
  wiring.Create(Phase::Hud, [](Container& game) {
    game.Instantiate<TargetedGiftsCollectionPanelController>(
        LazyView<TargetedGiftsCollectionPanelView>(game, "items/targeted_gifts", GameRoots::Shared));
  });
}

}  // namespace lw
