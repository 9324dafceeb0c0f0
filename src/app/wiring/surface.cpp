/*
 * Wires the mine's surface: the warehouse, the ground and the elevator. The surface phase first
 * adds the bonus nodes and binds the models, views and controllers, then makes the controllers in
 * drawing order. The config and the two management services belong to the project phase instead
 * and so exist apart from any one mine.
 */
#include "app/wiring.h"
#include "framework/contexts/config_binding.h"
#include "framework/views/view_bindings.h"
#include "mine/bonus/bonus_tree.h"
#include "mine/production/elevator/elevator_controller.h"
#include "mine/production/elevator/elevator_model.h"
#include "mine/production/elevator/elevator_view.h"
#include "mine/production/ground/ground_controller.h"
#include "mine/production/ground/ground_model.h"
#include "mine/production/ground/ground_view.h"
#include "mine/production/ground/ground_worker_controller.h"
#include "mine/production/ground/warehouse_controller.h"
#include "mine/production/ground/warehouse_model.h"
#include "mine/production/ground/warehouse_view.h"
#include "mine/production/surface_registry.h"
#include "mine/production/upgrade/cheapest_upgrade.h"

namespace lw {
namespace {

// Binds a view that is made from a template under the mine's root when it is first needed. The
// declared needs name that root node, so it must be bound before the view is resolved.
template <class TView>
void BindMineView(Container& game, std::string templateName) {
  // The name is captured by value because the lambda runs after this function has returned; a
  // captured reference would dangle by then.
  game.BindFunction<TView>(
          [templateName](Container& home) -> TView& { return CreateView<TView>(home, templateName, GameRoots::Mine); })
      .template Needs<Named<Node, GameRoots::Mine>>()
      .template Injects<TView>();
}

void BindSurface(Container& game) {
  // Resolves the bonus tree while still binding, so the tree has to be bound before this phase.
  // The warehouse nodes are added before the warehouse's model is bound.
  BonusNodeFactory::CreateWarehouseNodes(game.Resolve<IBonusTree>());
  game.BindSingle<GroundWarehouseModel>();
  // Can also be asked for as IGroundLevelProvider, for users that need no more than the ground's
  // level.
  game.BindSingle<GroundModel>().As<IGroundLevelProvider>();
  game.BindSingle<GroundWorkerResourceSpriteOverrideService>();
  BindMineView<GroundWarehouseView>(game, "surface/warehouse");
  BindMineView<GroundView>(game, "surface/ground");
  game.BindSingle<GroundWarehouseController>();
  game.BindSingle<GroundController>();

  // The same order for the elevator: its nodes first, then its models and view.
  BonusNodeFactory::CreateElevatorNodes(game.Resolve<IBonusTree>());
  game.BindSingle<ElevatorLevelingModel>();
  game.BindSingle<ElevatorModel>();
  BindMineView<ElevatorView>(game, "surface/elevator");
  game.BindSingle<CheapestUpgrade>();
}

// The views are drawn in the order in which they are made.
void CreateSurface(Container& game) {
  // Moving this line or the two after it changes what is drawn over what.
  game.Resolve<GroundWarehouseController>();
  game.Resolve<GroundController>();
  // Instantiated because, unlike the two controllers above, it has no binding here.
  game.Instantiate<ElevatorController>();

  game.Instantiate<GroundInfoPanelController>();
  game.Instantiate<ElevatorInfoPanelController>();
}

}  // namespace

void WireSurface(Wiring& wiring) {
  wiring.Bind(Phase::Project, [](Container& project) {
    BindConfig<SurfaceConfig>(project, "surface");
    // NonLazy makes this service and the next at the start, without waiting for a first resolve.
    project.BindSingle<GroundManagementService>().NonLazy();
    project.BindSingle<ElevatorManagementService>().NonLazy();
  });
  wiring.Bind(Phase::Surface, &BindSurface);
  wiring.Create(Phase::Surface, &CreateSurface);
}

}  // namespace lw
