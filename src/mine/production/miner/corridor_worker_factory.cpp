#include "mine/production/miner/corridor_worker_factory.h"

#include <cmath>

#include "engine/reactive/timers.h"
#include "framework/events/event_bus.h"
#include "framework/events/game_events.h"
#include "mine/production/corridor/corridor_controller.h"
#include "mine/production/corridor/corridor_model.h"
#include "mine/production/miner/corridor_worker_controller.h"
#include "mine/production/miner/corridor_worker_model.h"
#include "mine/production/miner/corridor_worker_view.h"
#include "mine/production/visuals/worker_looks.h"

namespace lw {

CorridorWorkerFactory::CorridorWorkerFactory(const CorridorWorkerConfig& config, const MineResourceEntity& ore,
                                             ITutorialModel& tutorial, const WorkerLooks& looks, IEventBus& bus,
                                             IDisposer& disposer)
    : config_(config), ore_(ore), tutorial_(tutorial), looks_(looks), disposer_(disposer) {
  // The frame in which the mine becomes playable is the first that shows it; the waiting miners come after it.
  bus.OnEvent<GameSceneInitializedEvent>().First().Subscribe(disposer, [this] {
    isMineBuilt_ = true;
    if (HasWaitingShafts()) Post(disposer_, [this] { StaffNextWaitingShaft(); });
  });
}

void CorridorWorkerFactory::StaffShaft(CorridorModel& shaft, CorridorController& controller) {
  if (!isMineBuilt_ && shaft.Tier() > ShaftsOnFirstScreen) {
    waiting_.push_back({&shaft, &controller});
    return;
  }
  Staff(shaft, controller);
}

void CorridorWorkerFactory::Staff(CorridorModel& shaft, CorridorController& controller) {
  shaft.EachWorker().Subscribe(shaft.Disposer(), [this, &controller, number = 0](CorridorWorkerModel* worker) mutable {
    CreateCorridorWorker(*worker, number++, controller);
  });
  controller.MarkStaffed();
}

// A shaft a frame: the timers run a chain of posts one step a frame.
void CorridorWorkerFactory::StaffNextWaitingShaft() {
  if (waiting_.empty()) return;
  const WaitingShaft next = waiting_.front();
  waiting_.pop_front();
  Staff(*next.Shaft, *next.Controller);
  if (HasWaitingShafts()) Post(disposer_, [this] { StaffNextWaitingShaft(); });
}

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
