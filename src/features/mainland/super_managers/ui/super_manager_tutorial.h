#pragma once

#include "engine/container/inject.h"
#include "engine/core/disposable.h"
#include "engine/reactive/property.h"

namespace lw {

class Container;
class CorridorController;
class GroundController;
class GroundWarehouseController;
class ICorridorProvider;
class IEventBus;
class ITutorialModel;
class SuperManagerAssignmentTutorialModel;

// While the first super manager waits for its first post, the arrows of the manager places that it could take: the
// first shaft's once that shaft is at the level of its manager, the elevator's once a shaft has held ore, the
// warehouse's once the warehouse has.
class SuperManagerTutorialController {
 public:
  LW_INJECT(SuperManagerTutorialController(SuperManagerAssignmentTutorialModel& tutorial, ITutorialModel& flags,
                                           ICorridorProvider& shafts, GroundController& ground,
                                           GroundWarehouseController& warehouse, IEventBus& bus, IDisposer& disposer));

 private:
  void FollowFirstShaft();
  void UpdateArrows();

  SuperManagerAssignmentTutorialModel& tutorial_;
  ITutorialModel& flags_;
  ICorridorProvider& shafts_;
  GroundController& ground_;
  GroundWarehouseController& warehouse_;
  IDisposer& disposer_;
  CorridorController* firstShaft_ = nullptr;
  ReactiveProperty<int> firstShaftLevel_{0};
};

// Makes the assignment tutorial of super managers and its arrows, once the mine's warehouse and ground stand.
void CreateSuperManagerTutorial(Container& game);

}  // namespace lw
