/*
 * Shows and hides the tutorial arrows on the first shaft, the elevator and the warehouse. Each
 * input, be it the tutorial's progress, a newly available area, the first shaft's level or a gold
 * flag, leads to the same full recalculation in UpdateArrows, so the order in which they change
 * does not matter. The first shaft may not exist yet at construction, so its controller and level
 * are picked up later in that case.
 */
#include "features/mainland/super_managers/ui/super_manager_tutorial.h"

#include "engine/container/container.h"
#include "features/tutorials/mainland_tutorials.h"
#include "framework/events/event_bus.h"
#include "managers/area/manageable_model.h"
#include "mine/production/corridor/corridor_controller.h"
#include "mine/production/corridor/corridor_model.h"
#include "mine/production/corridor/corridor_registry.h"
#include "mine/production/ground/ground_controller.h"
#include "mine/production/ground/warehouse_controller.h"
#include "mine/production/tier/tier_events.h"
#include "tutorial_flags/tutorial_flags.h"

namespace lw {

SuperManagerTutorialController::SuperManagerTutorialController(SuperManagerAssignmentTutorialModel& tutorial,
                                                               ITutorialModel& flags, ICorridorProvider& shafts,
                                                               GroundController& ground,
                                                               GroundWarehouseController& warehouse, IEventBus& bus,
                                                               IDisposer& disposer)
    : tutorial_(tutorial), flags_(flags), shafts_(shafts), ground_(ground), warehouse_(warehouse), disposer_(disposer) {
  if (shafts_.CorridorModelExists(1)) {
    FollowFirstShaft();
  } else {
    // The filter comes before Take(1), so unlocking another tier does not use up the single event
    // waited for.
    bus.OnEvent<CorridorUnlockEvent>()
        .Where([](const CorridorUnlockEvent& unlocked) { return unlocked.Tier == 1; })
        .Take(1)
        .Subscribe(disposer, [this] {
          // UpdateArrows runs even if the level does not change, so the shaft's arrow is brought
          // up to date as soon as its controller is known.
          if (shafts_.CorridorModelExists(1)) FollowFirstShaft();
          UpdateArrows();
        });
  }
  // Once the tutorial is complete, none of the triggers below needs to be followed.
  if (tutorial_.IsSuperManagerTutorialComplete().Value()) return;
  MergeAsUnit(tutorial_.IsSuperManagerTutorialInProgress().AsUnit(),
              tutorial_.AreasWithAvailableSupermanagers().ObserveAdd().AsUnit(), firstShaftLevel_.AsUnit(),
              flags_.CorridorGoldChangedAtLeastOnce().AsUnit(), flags_.GroundGoldChangedAtLeastOnce().AsUnit())
      .Subscribe(disposer, [this] { UpdateArrows(); });
}

void SuperManagerTutorialController::FollowFirstShaft() {
  // The controller is stored before the level is followed, because a level change leads to
  // UpdateArrows, which can reach the shaft's arrow only through this pointer.
  firstShaft_ = &shafts_.GetController(1);
  shafts_.GetCorridorUnsafe(1)->LevelRx().Subscribe(disposer_, [this](int level) { firstShaftLevel_.Set(level); });
}

void SuperManagerTutorialController::UpdateArrows() {
  const bool inProgress = tutorial_.IsSuperManagerTutorialInProgress().Value();
  const bool managersOpen = firstShaftLevel_.Value() >= LevelUnlocksManager;
  // The conditions shared by the three places. The first shaft's level gates the elevator and the
  // warehouse as well.
  const auto wanted = [this, inProgress, managersOpen](ManagerArea area) {
    return inProgress && managersOpen && tutorial_.AreasWithAvailableSupermanagers().Contains(area);
  };
  ground_.SetManagerTutorialArrowVisible(wanted(ManagerArea::Elevator) &&
                                         flags_.CorridorGoldChangedAtLeastOnce().Value());
  warehouse_.SetManagerTutorialArrowVisible(wanted(ManagerArea::Ground) &&
                                            flags_.GroundGoldChangedAtLeastOnce().Value());
  // The pointer is null until the first shaft exists; the other two arrows work without it.
  if (firstShaft_) firstShaft_->SetManagerTutorialArrowVisible(wanted(ManagerArea::Corridor));
}

void CreateSuperManagerTutorial(Container& game) {
  // The result is dropped: the call is there to have the tutorial resolved before the controller,
  // whose constructor reads the tutorial's state.
  game.Resolve<ISuperManagerTutorial>();
  game.Instantiate<SuperManagerTutorialController>();
}

}  // namespace lw
