#include "mine/production/miner/corridor_worker_factory.h"

#include <cmath>

#include "mine/production/corridor/corridor_controller.h"
#include "mine/production/corridor/corridor_model.h"
#include "mine/production/miner/corridor_worker_controller.h"
#include "mine/production/miner/corridor_worker_model.h"
#include "mine/production/miner/corridor_worker_view.h"
#include "mine/production/visuals/worker_looks.h"

namespace lw {

void CorridorWorkerFactory::CreateCorridorWorker(CorridorWorkerModel& model, int number,
                                                 const CorridorController& shaft) {
  const float offset = number == 0 ? config_.InitialOffset : GetNextOffset();
  auto& view =
      Instantiate<CorridorWorkerView>(config_.WorkerPrefab, shaft.Transform(), config_.AnimConfig, ore_, offset);
  view.SetDistance(1 - config_.FlashAmountFactor * static_cast<float>(number),
                   model.Corridor().MaxNumberOfWorkers() - number);

  Make<CorridorWorkerController>(model.Disposer(), model, view, shaft.WorkerButton(), tutorial_);
  looks_.Look(WorkerLookArea::Corridor).Subscribe(model.Disposer(), [&view](const WorkerLook& look) {
    view.SetLook(look);
  });
  Make<WorkerTintAnimationController>(model.Disposer(), model.Corridor(), view,
                                      config_.CorridorWorkerTintAnimationConfig, model.WorkerStash());
}

float CorridorWorkerFactory::GetNextOffset() {
  currentOffset_ = std::fmod(currentOffset_ + config_.OffsetDiff, config_.MaxOffset);
  return currentOffset_;
}

}  // namespace lw
