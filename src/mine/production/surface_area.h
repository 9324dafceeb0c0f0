#pragma once

#include "domain/manager_types.h"
#include "engine/container/inject.h"
#include "engine/reactive/property.h"
#include "engine/ui/view.h"
#include "mine/production/visuals/manager_slot_view.h"
#include "mine/production/visuals/worker_tint.h"

// What the two areas on the surface, the elevator and the ground, have in common.

namespace lw {

class AbstractManageableModel;
class AbstractUpgradeableModel;
class ITutorialModel;
class LevelButtonView;

// content/config/surface.json.
struct SurfaceConfig {
  // Each ground worker stands this much further along than the one before, starting over at the maximum.
  float OffsetDiff = 0;
  float MaxOffset = 1;
  WorkerTintAnimationConfig ElevatorWorkerTintAnimationConfig;
  WorkerTintAnimationConfig GroundWorkerTintAnimationConfig;
  LW_FIELDS(OffsetDiff, MaxOffset, ElevatorWorkerTintAnimationConfig, GroundWorkerTintAnimationConfig)
};

// A view with the children "LevelButton" and "ManagerSlot".
class SurfaceAreaView : public View {
 public:
  LevelButtonView& LevelButton() const { return levelButton_; }
  ManagerSlotView& ManagerSlot() const { return managerSlot_; }

 protected:
  SurfaceAreaView();

 private:
  LevelButtonView& levelButton_;
  ManagerSlotView& managerSlot_;
};

// Keeps both in step with the area, reveals them as the first shaft is upgraded, and opens the manager panel.
void BindAreaButtons(IDisposer& owner, const SurfaceAreaView& view, ManagerArea area,
                     const AbstractManageableModel& model, const AbstractUpgradeableModel& upgrade,
                     const ITutorialModel& tutorial);

}  // namespace lw
