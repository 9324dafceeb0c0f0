/*
 * Registers the shared base of the lucky wheel and the lucky draw, and the wheel's own models and
 * panels. The project level holds the backends, the reward table and the configuration, which are
 * checked against each other as soon as they are bound. The savegame level holds the stored
 * records of both games. In the FeaturePanels phase the wheel's provider gets a sub-level for the
 * current wheel, and the Hud phase starts the promotions, the mine entrance and the widget.
 */
#include "standins/backend/lucky_games.h"
#include "app/wiring.h"
#include "engine/container/bind_singles.h"
#include "engine/container/container.h"
#include "features/lucky_games/lucky_game_backends.h"
#include "features/lucky_games/lucky_game_persistence.h"
#include "features/lucky_games/ui/feature_widgets.h"
#include "features/lucky_games/ui/lucky_wheel_panel.h"
#include "features/lucky_games/ui/lucky_wheel_promotion.h"
#include "features/lucky_games/wheel/lucky_wheel_config.h"
#include "features/lucky_games/wheel/lucky_wheel_spin_bonus.h"
#include "features/lucky_games/wheel/lucky_wheel_tables.h"
#include "framework/contexts/config_binding.h"
#include "framework/views/view_bindings.h"
#include "standins/backend/server_state.h"
#include "standins/backend/standin_backend.h"

// The lucky wheel and the lucky draw: the server's windows, their stored records, the wheel's tables, configuration
// and models.

namespace lw {

void WireLuckyGames(Wiring& wiring) {
  wiring.Bind(Phase::Project, [](Container& project) {
    // The draw's backend is bound here and not in WireLuckyDraw, so the draw relies on this wiring
    // too.
    BindSingles<LuckyWheelBackend, LuckyDrawBackend, LuckyWheelRewardImporter>(project);
    BindConfig<LuckyWheelConfig>(project, "lucky_wheel");
    BindConfig<FeatureWidgetConfig>(project, "feature_widgets");
  });
  wiring.Create(Phase::Project, [](Container& project) {
    HandleLuckyGameCalls(project.Resolve<StandInBackend>(), project.Resolve<StandInServerState>());
    // One importer serves as both table arguments of the check. Running it in the project phase
    // puts the check ahead of any wheel panel.
    const auto& tables = project.Resolve<LuckyWheelRewardImporter>();
    CheckLuckyWheelContent(project.Resolve<LuckyWheelConfig>(), tables, tables);
  });
  wiring.Bind(Phase::Savegame, [](Container& savegame) {
    savegame.BindSingle<LuckyWheelsPersistence>();
    savegame.BindSingle<LuckyDrawsPersistence>();
  });
  wiring.Bind(Phase::FeaturePanels, [](Container& game) {
    // A level of its own holds the current wheel's models, which go when it stops being current.
    game.BindSingle<LuckyWheelModelProvider>().Opens("LuckyWheel", [](Container& level) {
      PrepareSubContext(level, {});
      // A placeholder names the record that the level's models depend on without choosing one
      // here, since which record applies depends on the wheel that is current.
      level.BindPlaceholder<ILuckyWheelPersistence>();
      LuckyWheelModelProvider::BindModels(level);
    });
    game.BindSingle<LuckyWheelConfirmController>(
        LazyView<LuckyWheelConfirmView>(game, "lucky_games/wheel_confirm", GameRoots::Shared));
    game.BindSingle<LuckyWheelRewardOverlayController>(
        LazyView<LuckyWheelRewardOverlayView>(game, "lucky_games/wheel_rewards", GameRoots::Shared));
    BindViewContext<LuckyWheelBonusInfoView, LuckyWheelBonusInfoInstaller>(game, "lucky_games/wheel_tooltip");
    game.BindSingle<LuckyWheelPanelController>(
        LazyView<LuckyWheelPanelView>(game, "lucky_games/wheel_panel", GameRoots::Shared));
    game.BindSingle<FeatureWidgetPool>();
  });
  // Its promotions come once the mine and the automatic popups' line stand.
  wiring.Create(Phase::Hud, [](Container& game) {
    game.Instantiate<LuckyWheelInterstitialPanelScheduler>();
    // The entrance controller is handed the game container itself as an explicit argument.
    game.Instantiate<LuckyWheelMineEntranceController>(game);
    game.Instantiate<LuckyWheelWidgetModel>();
  });
}

}  // namespace lw
