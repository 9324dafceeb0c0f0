#pragma once

#include "engine/reactive/property.h"
#include "framework/lifetime/base_classes.h"

namespace lw {

class GroundWarehouseModel;
class GroundWarehouseView;
class IGroundLevelProvider;
class IManagerHiringTutorialModel;

// Shows the mine's production boosts at the warehouse, and each delivery as it arrives.
class GroundWarehouseController final : public AbstractController {
 public:
  LW_INJECT(GroundWarehouseController(GroundWarehouseModel& model, GroundWarehouseView& view,
                                      IGroundLevelProvider& ground, IManagerHiringTutorialModel& hiringTutorial));

  // For other tutorials. The hiring tutorial's arrow shows whatever they say.
  void SetManagerTutorialArrowVisible(bool visible) { arrowRequested_.Set(visible); }

 private:
  void BindBoosts();
  void BindDeliveries();
  void ShowDelivery(double amount);

  const GroundWarehouseModel& model_;
  GroundWarehouseView& view_;
  ReactiveProperty<bool> arrowRequested_;
  double notYetShown_ = 0;
};

}  // namespace lw
