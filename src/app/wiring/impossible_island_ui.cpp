#include "app/wiring.h"
#include "engine/container/bind_singles.h"
#include "engine/container/container.h"
#include "features/impossible_island/ui/impossible_hud.h"
#include "features/impossible_island/ui/impossible_island_map.h"
#include "features/impossible_island/ui/impossible_island_ui_events.h"
#include "features/impossible_island/ui/impossible_medals.h"
#include "features/impossible_island/ui/impossible_milestone.h"
#include "features/impossible_island/ui/impossible_mine_badge.h"
#include "features/impossible_island/ui/impossible_mine_enter.h"
#include "features/impossible_island/ui/impossible_objectives.h"
#include "features/impossible_island/ui/impossible_rewards.h"
#include "features/impossible_island/ui/island_view_config.h"
#include "framework/contexts/config_binding.h"
#include "framework/events/event_bus.h"
#include "framework/views/view_bindings.h"
#include "ui/hud/hud_view.h"

namespace lw {
namespace {

// The island on the map and the parts that keep its lock, its mines' places and panels, and its gates.
void BindIslandOnMap(Container& game) {
  BindSingles<ImpossibleIslandLock, ImpossibleMapMineRun, ImpossibleMapMinePanels, ImpossibleIslandMinePlaces,
              ImpossibleIslandGates, ImpossibleIslandMap>(game);
}

}  // namespace

// The island's screens: its place on the map with its lock, mines and gates, a gate's milestone, the objectives of a
// mine, the panel that offers to end a completed run, and the popups of what an ended run brought.
void WireImpossibleViews(Wiring& wiring) {
  wiring.Bind(Phase::Project, [](Container& project) {
    BindConfig<ImpossibleIslandConfig>(project, "impossible_island_view");
    BindConfig<ImpossibleMineMedalConfig>(project, "impossible_medals");
  });
  wiring.Bind(Phase::FeaturePanels, [](Container& game) {
    game.BindSingle<ImpossibleMedalGroupMaker>();
    game.BindSingle<MapImpossibleMineNotificationModel>();
    BindViewFactory<ImpossibleRewardLineView>(game, "impossible_island/reward_line");
    BindViewContext<ImpossibleMineObjectivesPanelView, ImpossibleMineObjectivesPanelInstaller>(
        game, "impossible_island/objectives", true, ClosedView::Released);
    BindViewContext<ImpossibleMapMineEnterView, ImpossibleMapMineEnterInstaller>(game, "impossible_island/mine_enter");
    BindViewContext<ImpossibleIslandMilestonePanelView, ImpossibleIslandMilestonePanelInstaller>(
        game, "impossible_island/milestone");
    BindIslandOnMap(game);
  });
  wiring.Create(Phase::FeaturePanels, [](Container& game) {
    auto& objectives = game.Resolve<IViewContextFactory<ImpossibleMineObjectivesPanelInstaller>>();
    game.Resolve<IEventBus>().OnEvent<OpenImpossibleMineObjectivesCommand>().Subscribe(
        game, [&objectives](const OpenImpossibleMineObjectivesCommand& open) { objectives.Create(open.MineId); });
    game.Instantiate<ImpossibleMineCompletionPanelController>(
        LazyView<MineObjectivesCompletedPanelView>(game, "mainland/objectives_completed", GameRoots::Shared));
    game.Instantiate<ImpossibleMineRewardPopupPanelController>(
        LazyView<MainlandMineRewardPopupView>(game, "impossible_island/reward_popup", GameRoots::Shared));
  });
  // The countdown and the objectives button are the timed mines' and the special mines' places of the HUD, which the
  // event mine and the super mines set up first; inside an island mine this takes them over.
  wiring
      .Create(Phase::Hud,
              [](Container& game) {
                HudView& hud = game.Resolve<HudView>();
                game.Instantiate<ImpossibleMineHudController>(
                    hud.Place("MineHudCountdown").Add<ImpossibleMineHudCountdownView>(),
                    hud.Place("MineObjectives").Add<ImpossibleMineHudObjectivesView>());
              })
      .After("EventIsland")
      .After("SuperMineViews");
}

}  // namespace lw
