#include "standins/backend/key_forge.h"
#include "app/wiring.h"
#include "engine/container/container.h"
#include "features/impossible_island/forge/key_forge_backend.h"
#include "features/impossible_island/forge/key_forge_state.h"
#include "features/impossible_island/forge/key_forge_tables.h"
#include "features/impossible_island/forge/key_persistence.h"
#include "standins/backend/server_state.h"
#include "standins/backend/standin_backend.h"

// The key forge: its server calls and their stand-in, its tables, the stored keys and process, and the mirror of the
// server's forge.

namespace lw {

void WireKeyForge(Wiring& wiring) {
  wiring.Bind(Phase::Project, [](Container& project) {
    project.BindSingle<KeyForgeConnection>().WhenInjectedInto<KeyForgeBackend>();
    project.BindSingle<KeyForgeBackend>();
    project.BindSingle<KeyForgeErrorService>();
    project.BindSingle<KeyForgeAnalyticsService>();
    project.BindSingle<KeyDurationImporter>();
    project.BindSingle<MineKeyCostImporter>();
  });
  wiring.Create(Phase::Project, [](Container& project) {
    HandleKeyForgeCalls(project.Resolve<StandInBackend>(), project.Resolve<StandInServerState>());
  });
  wiring.Bind(Phase::Savegame, [](Container& savegame) {
    savegame.BindSingle<KeyCurrencyPersistence>();
    savegame.BindSingle<KeyForgePersistence>();
    savegame.BindSingle<KeyForgeServerStateModel>().NonLazy();
  });
}

}  // namespace lw
