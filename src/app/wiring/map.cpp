/*
 * Registers the map in two halves: the models, from the project's configuration to the map model
 * itself, and the views that show them. Services for unlocking, prestiging and switching mines
 * live at the savegame level, apart from the map's panel. The Map phase builds the model and
 * announces it on the global bus, and the Hud phase binds the panel, the tile pools and the
 * feedback, then starts the controllers.
 */
#include "analytics/milestone_tracking.h"
#include "app/wiring.h"
#include "engine/container/bind_singles.h"
#include "framework/contexts/config_binding.h"
#include "framework/views/view_bindings.h"
#include "map/camera/camera_switch.h"
#include "map/drawers/collect_drawer.h"
#include "map/drawers/collect_models.h"
#include "map/drawers/prestige_drawer.h"
#include "map/model/map_config.h"
#include "map/model/map_model.h"
#include "map/model/mine_switch.h"
#include "map/model/mine_unlock.h"
#include "map/view/map_controller.h"
#include "map/view/map_feedback.h"
#include "map/view/map_mines.h"
#include "mine/economy/economy_ledger.h"
#include "ui/feedback/feedback_factory.h"
#include "ui/panels/back_button_service.h"

namespace lw {
namespace {

// The continents, the unlocks, prestiges and switches of mines, and the map's model.
void WireMapModels(Wiring& wiring) {
  wiring.Bind(Phase::Project, [](Container& project) {
    BindConfig<ContinentConfig>(project, "continents");
    BindConfig<MapFeedbackConfig>(project, "map_feedback");
    project.BindSingle<NextMineActionService>();
    project.BindSingle<NotificationTransformService>();
  });
  wiring.Bind(Phase::Savegame, [](Container& savegame) {
    // The condition limits this ledger binding to the unlock service; another class that asks for
    // an EconomyLedger is not served by it.
    savegame.BindSingle<EconomyLedger>().WhenInjectedInto<MineUnlockService>();
    BindSingles<MineUnlockService, MinePrestigeService, MineTierReachedService, MineSwitchService>(savegame);
  });

  wiring.Create(Phase::MapMines, [](Container& game) { StampMineQuitOnReload(game, game.Resolve<Savegame>()); });
  wiring.Bind(Phase::Map, [](Container& game) {
    // The capture resolves the back button service while this binding is being made, not when the
    // action runs, so that service has to be bound earlier. The action holds a reference, so the
    // service must also outlive the map model. Running it clears the current and past back
    // actions.
    game.BindSingle<MapModel>(
        Action([&back = game.Resolve<BackButtonService>()] { back.ClearCurrentAndPastActions(); }));
  });
  // Resolving builds the model if nothing has yet. The event carries a plain pointer: the
  // container keeps ownership, and a subscriber must not hold it longer than the container lives.
  wiring.Create(Phase::Map,
                [](Container& game) { GlobalBus().Publish(MapModelCreatedEvent{&game.Resolve<MapModel>()}); });
}

// The map's panel, the pools of its mines' tiles and drawers, and the feedback of unlocks and collecting.
void WireMapViews(Wiring& wiring) {
  wiring.Bind(Phase::Hud, [](Container& game) {
    // The map's view is released on closing, whereas the tiles, drawers and rows below come from
    // pools.
    BindViewContext<MapView, MapInstaller>(game, "map/map", true, ClosedView::Released);
    // The template's name is a shared constant here, while the other pools spell theirs out.
    BindViewPool<MapMineEnterView>(game, MapMineEnterTemplate);
    BindViewPool<MapMineInfoView>(game, "map/mine_info");
    BindViewPool<MapMineUnlockView>(game, "map/mine_unlock");
    BindViewPool<MapMineNotificationView>(game, "map/notification");
    BindViewPool<PrestigeDrawerView>(game, "map/prestige_drawer");
    BindViewPool<MapDrawerPrestigeItemView>(game, "map/prestige_row");
    BindViewPool<CollectDrawerView>(game, "map/collect_drawer");
    BindViewPool<MapDrawerCollectItemView>(game, "map/collect_row");
    BindViewPool<MapMineCollectButtonView>(game, "map/collect_buttons");
    game.BindSingle<MapMineCollectAllContinentsAdModel>();
    BindViewPool<MineUnlockedFeedbackItemView>(game, "map/unlocked_feedback");
    // Each feedback type needs its strategy bound beside it; the controllers instantiated in the
    // step below come after these pairs.
    BindFeedbackStrategy<MineUnlockedFeedback, MineUnlockedFeedbackStrategy>(game);
    BindFeedbackStrategy<ContinentUnlockedFeedback, ContinentUnlockedFeedbackStrategy>(game);
    BindFeedbackStrategy<MapMineCollectFeedback, MapMineCollectFeedbackStrategy>(game);
    BindFeedbackStrategy<CollectBoostTutorialFeedback, CollectBoostTutorialFeedbackStrategy>(game);
  });
  wiring.Create(Phase::Hud, [](Container& game) {
    game.Instantiate<ActiveMineNotificationDismissController>();
    game.Instantiate<MapInitializer>();
    game.Instantiate<MineUnlockedFeedbackController>();
    game.Instantiate<MapMineCollectFeedbackController>();
  });
}

}  // namespace

void WireMap(Wiring& wiring) {
  // The halves share no phase: the models use Project, Savegame, MapMines and Map, the views use
  // Hud.
  WireMapModels(wiring);
  WireMapViews(wiring);
}

}  // namespace lw
