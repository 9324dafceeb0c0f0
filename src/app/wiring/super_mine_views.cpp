#include "app/wiring.h"
#include "domain/mine_identifier.h"
#include "engine/container/bind_singles.h"
#include "engine/container/container.h"
#include "features/mainland/super_mines/super_mines_interfaces.h"
#include "features/mainland/super_mines/ui/mainland_hud.h"
#include "features/mainland/super_mines/ui/mainland_levels.h"
#include "features/mainland/super_mines/ui/mainland_look.h"
#include "features/mainland/super_mines/ui/mainland_map.h"
#include "features/mainland/super_mines/ui/mainland_objectives.h"
#include "features/mainland/super_mines/ui/mainland_panel.h"
#include "features/mainland/super_mines/ui/mainland_popups.h"
#include "features/mainland/super_mines/ui/mainland_reengagement.h"
#include "framework/contexts/config_binding.h"
#include "framework/views/view_bindings.h"
#include "savegame/model/mine_records.h"
#include "ui/hud/hud_view.h"
#include "ui/widgets/reward_package_view.h"

namespace lw {

namespace {

// In a super mine: its objectives, the card of a reached tier and the panel of the completed objectives.
void MakeInMinePanels(Container& game, IMainlandMineSelectModel& superMine) {
  game.Instantiate<MainlandObjectivesInMinePanelController>(
      LazyView<MineObjectivesInMinePanelView>(game, "mainland/objectives_in_mine", GameRoots::Shared), superMine);
  // The card hears of a reached tier before the completed panel, which waits for it.
  auto& notification = game.Instantiate<RewardNotificationController>(
      LazyView<EventRewardNotificationView>(game, "mainland/reward_notification", GameRoots::Shared));
  game.Instantiate<SuperMineRewardNotifications>(notification);
  game.Instantiate<MainlandObjectivesCompletedPanelController>(
      LazyView<MineObjectivesCompletedPanelView>(game, "mainland/objectives_completed", GameRoots::Shared),
      notification);
}

}  // namespace

// The mainland's views: its building and helicopter on the map, its panel with the levels, the objectives of the super
// mines, the reached tiers' cards, the invitation back, and the objectives on the HUD of a special mine.
void WireSuperMineViews(Wiring& wiring) {
  wiring.Bind(Phase::Project, [](Container& project) {
    BindConfig<MainlandMapConfig>(project, "mainland_map");
    BindConfig<MainlandMineBlockLevelConfig>(project, "mainland_levels");
    BindConfig<MainlandFactoryConfig>(project, "mainland_factory");
    BindConfig<MainlandReengagementConfig>(project, "mainland_reengagement");
  });
  wiring.Bind(Phase::FeaturePanels, [](Container& game) {
    game.BindSingle<MainlandBuildingController>();
    game.BindSingle<ChopperOnMapController>();
    BindViewFactory<MainlandBlockView>(game, "mainland/block");
    BindViewFactory<MainlandMineLevelView>(game, "mainland/level");
    BindViewFactory<RewardPackageView>(game, "parts/reward_package");
    BindViewFactory<EventRewardTextLineView>(game, "parts/reward_line");
    BindViewContext<MainlandPanelView, MainlandMinePanelInstaller>(game, "mainland/panel");
    BindViewContext<MainlandInfoPanelView, MainlandInfoPanelInstaller>(game, "mainland/info");
    BindSingles<MainlandRewardPackages, MainlandMineEnding, SuperMineObjectiveLooks, MainlandReengagementModel,
                MainlandReengagementInterstitialFactory, MainlandPanelContextFactory>(game);
    // Which gem counters the HUD shows.
    game.BindSingle<SuperMineGemVisibilitySource>();
  });
  wiring.Create(Phase::FeaturePanels, [](Container& game) {
    game.Resolve<MainlandPanelContextFactory>();
    game.Instantiate<MainlandObjectivePanelController>(
        LazyView<MainlandObjectivePanelView>(game, "mainland/objectives", GameRoots::Shared));
    game.Instantiate<SuperMineBoughtPopupController>(
        LazyView<SuperMineUnlockedFeedbackView>(game, "mainland/bought_popup", GameRoots::Shared));
    game.Instantiate<MainlandReengagementInterstitialScheduler>();
    const int mine = game.Resolve<MineSavegame>().MineNumber;
    if (IMainlandMineSelectModel* superMine = game.Resolve<IMainlandMineSelectModels>().Find(mine))
      MakeInMinePanels(game, *superMine);
  });
  wiring.Create(Phase::Hud, [](Container& game) {
    HudView& hud = game.Resolve<HudView>();
    game.Instantiate<MineObjectivesHudController>(hud.Place("MineObjectives").Add<MineObjectivesHudView>());
    game.Instantiate<MainlandReengagementBubbleController>(hud.Bubble("MainlandReengagement"));
  });
  // After MineSwitchedEvent, so that the panel that reopens after a super mine sees the mine it returns to.
  wiring.Create(Phase::Ready, [](Container& game) { game.Instantiate<MainlandPanelInterSceneInitializer>(); });
}

}  // namespace lw
