/*
 * Sets up the mine's shafts: configs for the whole project, then services and models for each
 * mine, then the objects in the scene. The models and factories are bound in the Corridors phase,
 * and CreateShafts of the same phase puts them to work. TierModel stands in the middle: it gets
 * its corridors from the corridor factory, and the background then follows their count. The order
 * inside CreateShafts matters, as later steps use what earlier ones set up.
 */
#include "app/wiring.h"
#include "engine/container/bind_singles.h"
#include "framework/contexts/config_binding.h"
#include "framework/views/view_bindings.h"
#include "map/camera/mine_camera.h"
#include "mine/economy/mine_resources.h"
#include "mine/production/background/background_view.h"
#include "mine/production/corridor/corridor_config.h"
#include "mine/production/corridor/corridor_controller.h"
#include "mine/production/corridor/corridor_factory.h"
#include "mine/production/corridor/corridor_info_panel.h"
#include "mine/production/corridor/corridor_model.h"
#include "mine/production/corridor/corridor_registry.h"
#include "mine/production/corridor/mineable_factory.h"
#include "mine/production/miner/corridor_worker_config.h"
#include "mine/production/miner/corridor_worker_factory.h"
#include "mine/production/tier/tier_controller.h"
#include "mine/production/tier/tier_model.h"
#include "mine/production/tier/tier_super_cash_model.h"
#include "mine/production/tier/tier_view.h"
#include "mine/production/visuals/worker_looks.h"

namespace lw {
namespace {

void BindShafts(Container& game) {
  BindSingles<AreaServices, MineStatsInfoPanels, InfoPanelServices, SwipeMineAreaModel>(game);

  BindSingles<WorkerLooks, MineableFactory, CorridorWorkerFactory, CorridorFactory, CorridorInfoPanelController>(game);

  BindSingles<CorridorUnlockService, TierModel, TierSuperCashModel>(game);
}

// Runs once for each game container. The tier's view and the background both hang under the mine's
// root node.
void CreateShafts(Container& game) {
  Node& root = game.Resolve<Node>(GameRoots::Mine);
  // This service is bound in the project's container and is the same object from mine to mine,
  // unlike the models here. It is reset before InitializeCorridors so that the new mine doesn't
  // start on the last one's state.
  game.Resolve<ICorridorManagementService>().Reset();
  // The result is dropped on purpose: the binding isn't NonLazy, so resolving it makes sure the
  // controller exists.
  game.Resolve<CorridorInfoPanelController>();

  // The miners of the deeper shafts come as the mine's camera nears them.
  const auto& camera = game.Resolve<CameraMovementView>();
  // The factory gets a function rather than a value, so each call reads the camera's position and
  // size of that moment. It is set before the corridors are initialized below.
  game.Resolve<CorridorWorkerFactory>().FollowCamera([&camera] {
    return CorridorWorkerFactory::Sight{camera.CurrentPosition(), camera.CameraSize()};
  });

  TierModel& tiers = game.Resolve<TierModel>();
  // Has to come before the background, which asks the same model for CorridorCount().
  tiers.InitializeCorridors(game.Resolve<ICorridorFactory>());
  game.Instantiate<TierController>(Instantiate<TierView>("production/tier", root, game.Resolve<MineResourceEntity>()));

  auto& background =
      Instantiate<BackgroundView>("production/background", root, game.Resolve<ContinentResourceEntity>());
  background.FollowShafts(tiers.CorridorCount(), game.Resolve<CorridorConfig>());
}

}  // namespace

void WireProduction(Wiring& wiring) {
  wiring.Bind(Phase::Project, [](Container& project) {
    BindConfig<CorridorConfig>(project, "corridor");
    BindConfig<CorridorWorkerConfig>(project, "corridor_worker");
    BindConfig<MineableConfig>(project, "mineable");
    BindConfig<MineStatsInfoPanelConfig>(project, "mine_stats_info_panel");
    project.BindSingle<CorridorManagementService>().NonLazy();
  });
  wiring.Bind(Phase::Corridors, &BindShafts);
  wiring.Create(Phase::Corridors, &CreateShafts);
}

}  // namespace lw
