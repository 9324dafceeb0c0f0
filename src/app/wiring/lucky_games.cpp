#include "standins/backend/lucky_games.h"
#include "app/wiring.h"
#include "engine/container/container.h"
#include "features/lucky_games/lucky_game_backends.h"
#include "features/lucky_games/lucky_game_persistence.h"
#include "standins/backend/server_state.h"
#include "standins/backend/standin_backend.h"

// The lucky wheel and the lucky draw: the server's windows and their stored records.

namespace lw {

void WireLuckyGames(Wiring& wiring) {
  wiring.Bind(Phase::Project, [](Container& project) {
    project.BindSingle<LuckyWheelBackend>();
    project.BindSingle<LuckyDrawBackend>();
  });
  wiring.Create(Phase::Project, [](Container& project) {
    HandleLuckyGameCalls(project.Resolve<StandInBackend>(), project.Resolve<StandInServerState>());
  });
  wiring.Bind(Phase::Savegame, [](Container& savegame) {
    savegame.BindSingle<LuckyWheelsPersistence>();
    savegame.BindSingle<LuckyDrawsPersistence>();
  });
}

}  // namespace lw
