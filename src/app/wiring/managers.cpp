/*
 * Registers the managers' tables, models and views over several phases. The saved assignments are
 * validated in the Persistence phase, the models and the in-mine views follow in the Managers
 * phase, and the sell panel, the info panel and the activate-all button come last. An event then
 * announces that the managers are ready.
 */
#include "app/wiring.h"
#include "engine/container/bind_singles.h"
#include "framework/contexts/config_binding.h"
#include "framework/loading/loading_foreground.h"
#include "framework/views/view_bindings.h"
#include "managers/model/manager_installer.h"
#include "managers/model/manager_pool.h"
#include "managers/views/activate_all_button.h"
#include "managers/views/manager_info_panel.h"
#include "managers/views/manager_mine_view.h"
#include "managers/views/manager_sell_panel.h"
#include "ui/hud/hud_view.h"

namespace lw {

void WireManagers(Wiring& wiring) {
  wiring.Bind(Phase::Project, [](Container& project) {
    InstallManagerTables(project);
    BindConfig<ManagerIconConfig>(project, "manager_icons");
    BindConfig<NormalManagerRankConfig>(project, "manager_ranks");
  });

  // Before the tutorials count the managers, and before any mine's idle cash is worked out from the assignments.
  wiring.Create(Phase::Persistence,
                [](Container& game) { game.Instantiate<ManagerAssignmentIntegrityValidator>().ValidateSavegame(); });

  wiring.Bind(Phase::Managers, [](Container& game) {
    InstallManagerModels(game);
    BindSingles<ManageableAreaProvider, ManagerFilterDataModel, ManagerStatServices>(game);
    BindViewFactory<ManagerMineView>(game, "managers/in_mine");
  });
  wiring.Create(Phase::Managers, [](Container& game) { game.Instantiate<ManagerMineViewControllerFactory>(); });
  // Resolved just to have the model built in this phase; the result is dropped.
  wiring.Create(Phase::MineOverview, [](Container& game) { game.Resolve<ActivateAllManagerModel>(); });

  wiring.Bind(Phase::GeneralViews, [](Container& game) { game.BindSingle<SellManagerAdModel>(); });
  wiring.Create(Phase::GeneralViews, [](Container& game) {
    // Selling with an ad raises the loading foreground. AsUnit drops the event's content, as the
    // foreground needs just the moment. The sale event comes from the global bus, unlike the event
    // published at the end of the Hud step.
    game.Resolve<LoadingForegroundController>().ShowOn(GlobalBus().OnEvent<ManagerSellWithAdEvent>().AsUnit());
    // The managers' panels hang under the mine's root, not the shared one that the shop and offer
    // panels use.
    game.Instantiate<ManagerSellPanelController>(
        LazyView<ManagerSellPanelView>(game, "managers/sell", GameRoots::Mine));
  });
  wiring.Create(Phase::Hud, [](Container& game) {
    game.Instantiate<ManagerInfoPanelController>(
        LazyView<ManagerInfoPanelView>(game, "managers/panel", GameRoots::Mine));
    game.Instantiate<ActivateAllManagersController>(CreateView<ActivateAllManagersView>(
        game, "managers/activate_all", game.Resolve<HudView>().Place("ActivateAllPlace")));
    // Published last, so that a subscriber reacting to it finds the info panel's and the button's
    // controllers already made.
    game.Resolve<IEventBus>().Publish<ManagerInitializedEvent>();
  });
}

}  // namespace lw
