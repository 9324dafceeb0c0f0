#include "app/wiring.h"
#include "engine/container/container.h"
#include "savegame/model/social_records.h"
#include "social/expeditions/expedition_persistence.h"

// Expeditions: the server's tickets and the player's running expedition, their stored state, the panels that follow
// them, the HUD's button and bubble and the map's building.

namespace lw {

void WireExpeditions(Wiring& wiring) {
  wiring.Bind(Phase::Persistence, [](Container& game) {
    game.BindInstance(game.Resolve<PlayWithFriendsSavegame>().ExpeditionSystemState);
    game.BindSingle<ExpeditionSystemStatePersistence>();
  });
}

}  // namespace lw
