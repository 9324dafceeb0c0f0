#include "mine/production/miner/corridor_worker_factory.h"

#include <algorithm>
#include <cmath>
#include <optional>

#include "engine/core/frame_loop.h"
#include "engine/reactive/timers.h"
#include "framework/events/event_bus.h"
#include "framework/events/game_events.h"
#include "mine/production/corridor/corridor_config.h"
#include "mine/production/corridor/corridor_controller.h"
#include "mine/production/corridor/corridor_model.h"
#include "mine/production/miner/corridor_worker_controller.h"
#include "mine/production/miner/corridor_worker_model.h"
#include "mine/production/miner/corridor_worker_view.h"
#include "mine/production/visuals/worker_looks.h"

namespace lw {

CorridorWorkerFactory::CorridorWorkerFactory(const CorridorWorkerConfig& config, const CorridorConfig& layout,
                                             const MineResourceEntity& ore, ITutorialModel& tutorial,
                                             const WorkerLooks& looks, IEventBus& bus, IDisposer& disposer)
    : config_(config), layout_(layout), ore_(ore), tutorial_(tutorial), looks_(looks), disposer_(disposer) {
  // The frame in which the mine becomes playable is the first that shows it; the waiting miners come from then on.
  bus.OnEvent<GameSceneInitializedEvent>().First().Subscribe(disposer, [this] {
    isMineBuilt_ = true;
    if (!HasWaitingShafts()) return;
    // From the frame after, as the first frame shows no shaft that waits. Each frame looks after the camera has moved
    // and before it is drawn, so that no shaft shows without its miners.
    Post(disposer_,
         [this] { watching_ = FrameLoop::Add(disposer_, FramePhase::LateUpdate, [this] { StaffShaftsInSight(); }); });
  });
}

void CorridorWorkerFactory::FollowCamera(Callback<Sight()> camera) {
  camera_ = std::move(camera);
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

// Those that the camera shows come at once; of those within a screen of it, one a frame, as a glide brings them nearer.
void CorridorWorkerFactory::StaffShaftsInSight() {
  const std::optional<Sight> sight = camera_ ? std::optional(camera_()) : std::nullopt;
  std::vector<WaitingShaft> due;
  bool nearingTaken = false;
  std::erase_if(waiting_, [&](const WaitingShaft& waiting) {
    const bool isDue = !sight || IsWithin(waiting, *sight, 0.5f) ||
                       (!nearingTaken && IsWithin(waiting, *sight, 1.5f) && (nearingTaken = true));
    if (isDue) due.push_back(waiting);
    return isDue;
  });
  for (const WaitingShaft& shaft : due) Staff(*shaft.Shaft, *shaft.Controller);
  if (waiting_.empty()) watching_.Dispose();
}

// Whether the shaft, which spans the rows above its floor line, lies within so many screens' heights of the camera's
// middle.
bool CorridorWorkerFactory::IsWithin(const WaitingShaft& waiting, Sight sight, float screens) const {
  const float floor = -layout_.GetCorridorPosition(waiting.Shaft->Tier()).Y;
  const float ceiling = floor - std::abs(layout_.CorridorOffsetY);
  const float reach = sight.Height * screens;
  return floor >= sight.Depth - reach && ceiling <= sight.Depth + reach;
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
