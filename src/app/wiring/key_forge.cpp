#include "standins/backend/key_forge.h"
#include "app/wiring.h"
#include "engine/container/bind_singles.h"
#include "engine/container/container.h"
#include "features/impossible_island/forge/key_forge_backend.h"
#include "features/impossible_island/forge/key_forge_progress.h"
#include "features/impossible_island/forge/key_forge_state.h"
#include "features/impossible_island/forge/key_forge_tables.h"
#include "features/impossible_island/forge/key_persistence.h"
#include "features/impossible_island/forge/ui/key_forge_config.h"
#include "features/impossible_island/forge/ui/key_forge_entries.h"
#include "features/impossible_island/forge/ui/key_forge_panel.h"
#include "framework/contexts/config_binding.h"
#include "framework/views/view_bindings.h"
#include "standins/backend/server_state.h"
#include "standins/backend/standin_backend.h"
#include "ui/feedback/feedback_factory.h"
#include "ui/hud/hud_view.h"

// The key forge: its server calls and their stand-in, its tables, the stored keys and process, the mirror of the
// server's forge, and its panel with its entries on the HUD and the map.

namespace lw {

void WireKeyForge(Wiring& wiring) {
  wiring.Bind(Phase::Project, [](Container& project) {
    project.BindSingle<KeyForgeConnection>().WhenInjectedInto<KeyForgeBackend>();
    BindSingles<KeyForgeBackend, KeyForgeErrorService, KeyForgeAnalyticsService, KeyDurationImporter,
                MineKeyCostImporter>(project);
    BindConfig<KeyForgeConfig>(project, "key_forge");
  });
  wiring.Create(Phase::Project, [](Container& project) {
    HandleKeyForgeCalls(project.Resolve<StandInBackend>(), project.Resolve<StandInServerState>());
  });
  wiring.Bind(Phase::Savegame, [](Container& savegame) {
    savegame.BindSingle<KeyCurrencyPersistence>();
    savegame.BindSingle<KeyForgePersistence>();
    savegame.BindSingle<KeyForgeServerStateModel>().NonLazy();
  });
  // The forge's panel, its entries on the HUD and the map, its popups and the keys' counters.
  wiring.Bind(Phase::FeaturePanels, [](Container& game) {
    game.BindSingle<KeyTypeUnlockRule>();
    game.BindSingle<ForgeMelting>().NonLazy();
    game.BindSingle<KeyForgeConfirmController>(
        LazyView<KeyForgeConfirmView>(game, "key_forge/confirm", GameRoots::Shared));
    BindSingles<KeyForgeProgressMaker, KeyForgePackages, KeyForgeMeltingList, KeyForgePopups>(game);
    game.BindSingle<KeyForgePanelController>(LazyView<KeyForgePanelView>(game, "key_forge/panel", GameRoots::Shared));
    BindSingles<KeyForgeEntry, KeyForgeBuilding, KeyHudValueSource>(game);
    BindFeedbackStrategy<KeyForgeFeedback, KeyForgeFeedbackStrategy>(game);
    BindViewPool<KeyForgeMeltingConfirmedPopupView>(game, "key_forge/melting_clock");
    BindFeedbackStrategy<KeyForgeMeltingFeedback, KeyForgeMeltingConfirmedFeedbackStrategy>(game);
  });
  wiring.Create(Phase::Hud, [](Container& game) {
    game.Instantiate<KeyForgeBubbleController>(game.Resolve<HudView>().Bubble("KeyForgeHudBubble"));
  });
}

}  // namespace lw
