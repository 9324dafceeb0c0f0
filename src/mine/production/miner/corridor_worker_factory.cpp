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

namespace {

// Within half a screen of the camera's middle a shaft is in sight; within one and a half it is near enough to be
// staffed ahead of its coming into sight; past two, a shaft lets its miners go. The half screen between the last two
// keeps a shaft at the edge of the reach from being staffed and let go in turn as the camera hovers there.
constexpr float InSight = 0.5f;
constexpr float Near = 1.5f;
constexpr float Far = 2.0f;

// An owner of its own, ended by whichever of its two owners ends first.
std::shared_ptr<CompositeDisposable> OwnedByBoth(IDisposer& first, IDisposer& second) {
  auto owned = std::make_shared<CompositeDisposable>();
  const Disposable link([owned] { owned->Dispose(); });
  first.Add(link);
  second.Add(link);
  return owned;
}

}  // namespace

CorridorWorkerFactory::CorridorWorkerFactory(const CorridorWorkerConfig& config, const CorridorConfig& layout,
                                             const MineResourceEntity& ore, ITutorialModel& tutorial,
                                             const WorkerLooks& looks, IEventBus& bus, IDisposer& disposer)
    : config_(config), layout_(layout), ore_(ore), tutorial_(tutorial), looks_(looks), disposer_(disposer) {
  // The frame in which the mine becomes playable is the first that shows it; the waiting miners come from then on.
  bus.OnEvent<GameSceneInitializedEvent>().First().Subscribe(disposer, [this] {
    isMineBuilt_ = true;
    // From the frame after, as the first frame shows no shaft that waits. Each frame looks after the camera has moved
    // and before it is drawn, so that no shaft shows without its miners.
    Post(disposer_,
         [this] { watching_ = FrameLoop::Add(disposer_, FramePhase::LateUpdate, [this] { FollowSight(); }); });
  });
}

void CorridorWorkerFactory::FollowCamera(Callback<Sight()> camera) {
  camera_ = std::move(camera);
}

void CorridorWorkerFactory::StaffShaft(CorridorModel& shaft, CorridorController& controller) {
  Crew& crew = *crews_.emplace_back(std::make_unique<Crew>(Crew{&shaft, &controller, {}, {}}));
  if (!isMineBuilt_ && shaft.Tier() > ShaftsOnFirstScreen) return;
  Staff(crew);
}

void CorridorWorkerFactory::Staff(Crew& crew) {
  auto views = std::make_shared<CompositeDisposable>();
  crew.Views = Disposable([views] { views->Dispose(); }).AddTo(crew.Shaft->Disposer());
  crew.Shaft->EachWorker().Subscribe(*views,
                                     [this, &crew, &views = *views, number = 0](CorridorWorkerModel* worker) mutable {
                                       CreateCorridorWorker(*worker, number++, crew, views);
                                     });
  crew.Controller->SetStaffed(true);
}

void CorridorWorkerFactory::Release(Crew& crew) {
  crew.Views.Dispose();
  crew.Controller->SetStaffed(false);
}

// Those that the camera shows come at once; of those within a screen of it, one a frame, as a glide brings them nearer.
// Of those it has left far behind, one goes a frame. Without a camera, every shaft is staffed and stays so.
void CorridorWorkerFactory::FollowSight() {
  if (!camera_) {
    for (const auto& crew : crews_)
      if (crew->Views.IsDisposed()) Staff(*crew);
    return watching_.Dispose();
  }
  const Sight sight = camera_();
  bool nearingTaken = false;
  bool farTaken = false;
  for (const auto& crew : crews_) {
    const bool isStaffed = !crew->Views.IsDisposed();
    if (!isStaffed &&
        (IsWithin(*crew, sight, InSight) || (!nearingTaken && IsWithin(*crew, sight, Near) && (nearingTaken = true)))) {
      Staff(*crew);
    } else if (isStaffed && !farTaken && !IsWithin(*crew, sight, Far)) {
      Release(*crew);
      farTaken = true;
    }
  }
}

// Whether the shaft, which spans the rows above its floor line, lies within so many screens' heights of the camera's
// middle.
bool CorridorWorkerFactory::IsWithin(const Crew& crew, Sight sight, float screens) const {
  const float floor = -layout_.GetCorridorPosition(crew.Shaft->Tier()).Y;
  const float ceiling = floor - std::abs(layout_.CorridorOffsetY);
  const float reach = sight.Height * screens;
  return floor >= sight.Depth - reach && ceiling <= sight.Depth + reach;
}

// What a miner's view holds ends with him, or with his shaft's stint on screen.
void CorridorWorkerFactory::CreateCorridorWorker(CorridorWorkerModel& model, int number, Crew& crew, IDisposer& views) {
  const std::shared_ptr<CompositeDisposable> owner = OwnedByBoth(model.Disposer(), views);
  CompositeDisposable& hand = *owner;

  const CorridorController& shaft = *crew.Controller;
  auto& view = Instantiate<CorridorWorkerView>(config_.WorkerPrefab, shaft.Transform(), config_.AnimConfig, ore_,
                                               OffsetOf(number, crew));
  view.SetDistance(1 - config_.FlashAmountFactor * static_cast<float>(number),
                   model.Corridor().MaxNumberOfWorkers() - number);

  Make<CorridorWorkerController>(hand, model, view, shaft.WorkerButton(), tutorial_);
  looks_.Look(WorkerLookArea::Corridor).Subscribe(hand, [&view](const WorkerLook& look) { view.SetLook(look); });
  Make<WorkerTintAnimationController>(hand, model.Corridor(), view, config_.CorridorWorkerTintAnimationConfig,
                                      model.WorkerStash());
  // Last, so that the controllers end while the view is still there.
  view.GetNode().DestroyWith(hand);
}

// The first miner of a shaft stands at the first place; each one after him where the one made before him left off.
float CorridorWorkerFactory::OffsetOf(int number, Crew& crew) {
  if (number < static_cast<int>(crew.Offsets.size())) return crew.Offsets[number];
  if (number > 0) currentOffset_ = std::fmod(currentOffset_ + config_.OffsetDiff, config_.MaxOffset);
  const float offset = number == 0 ? config_.InitialOffset : currentOffset_;
  crew.Offsets.push_back(offset);
  return offset;
}

}  // namespace lw
