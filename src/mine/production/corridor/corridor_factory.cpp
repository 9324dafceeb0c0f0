#include "mine/production/corridor/corridor_factory.h"

#include "engine/core/frame_loop.h"
#include "engine/scene/stage.h"
#include "framework/events/event_bus.h"
#include "framework/events/game_events.h"
#include "mine/bonus/bonus_tree.h"
#include "mine/production/corridor/corridor_config.h"
#include "mine/production/corridor/corridor_controller.h"
#include "mine/production/corridor/corridor_model.h"
#include "mine/production/corridor/corridor_registry.h"
#include "mine/production/corridor/corridor_view.h"
#include "mine/production/corridor/mineable_factory.h"
#include "mine/production/miner/corridor_worker_factory.h"
#include "savegame/model/mine_records.h"

namespace lw {
namespace {

// Enough to be done within a few frames of play, before a player can have scrolled far.
constexpr int ViewsBuiltPerFrame = 3;

}  // namespace

CorridorFactory::CorridorFactory(const CorridorConfig& config, GameRoot<GameRoots::Mine> root,
                                 const ContinentResourceEntity& continent, const MineResourceEntity& ore,
                                 const MineableFactory& mineables, IBonusTree& bonuses, Models models,
                                 Controllers controllers, CorridorWorkerFactory& workers, ICorridorUpdater& registry,
                                 IEventBus& bus, IDisposer& disposer)
    : config_(config),
      shafts_(root->AddChild("Shafts")),
      continent_(continent),
      ore_(ore),
      mineables_(mineables),
      bonuses_(bonuses),
      models_(std::move(models)),
      controllers_(std::move(controllers)),
      workers_(workers),
      registry_(registry) {
  registry.SetViewBuilder([this](int tier) { BuildViewsUpTo(tier); });
  ListenForThoseBuiltLate(bus, disposer);
  bus.OnEvent<GameSceneInitializedEvent>().First().Subscribe(disposer,
                                                             [this, &disposer] { BuildSomeViewsEachFrame(disposer); });
}

CorridorModel& CorridorFactory::CreateCorridor(std::shared_ptr<CorridorSavegame> record) {
  BonusNodeFactory::CreateCorridorNodes(bonuses_, record->Tier);
  CorridorModel& model = models_.Create(std::move(record));
  // Whoever hears of the new count may ask for its view.
  waiting_.push_back(&model);
  registry_.RegisterCorridorModel(model);
  if (!deferring_ || ShowsOnTheFirstScreen(model.Tier())) BuildViewsUpTo(model.Tier());
  return model;
}

// The camera opens at the top of the mine, or on the newest of a few shafts; a screen's height and one shaft more
// below the top cover either, on any screen.
bool CorridorFactory::ShowsOnTheFirstScreen(int tier) const {
  const float lowestShown = -(Stage::Get().GetScreen().Size().Y - config_.CorridorOffsetY);
  return config_.GetCorridorPosition(tier).Y >= lowestShown;
}

void CorridorFactory::BuildViewsUpTo(int tier) {
  while (!waiting_.empty() && waiting_.front()->Tier() <= tier) {
    CorridorModel& model = *waiting_.front();
    waiting_.pop_front();
    BuildViews(model);
  }
}

void CorridorFactory::BuildSomeViewsEachFrame(IDisposer& disposer) {
  pump_ = FrameLoop::Add(disposer, FramePhase::Update, [this] {
    for (int built = 0; built < ViewsBuiltPerFrame && !waiting_.empty(); ++built)
      BuildViewsUpTo(waiting_.front()->Tier());
    if (!waiting_.empty()) return;
    deferring_ = false;
    listening_.Clear();
    pump_.Dispose();
  });
}

void CorridorFactory::ListenForThoseBuiltLate(IEventBus& bus, IDisposer& disposer) {
  disposer.Add(Disposable::Of(listening_));
  bus.OnEvent<ElevatorStateChangedEvent>().Subscribe(
      listening_, [this](const ElevatorStateChangedEvent& trip) { lastTrip_ = trip; });
  bus.OnEvent<BargainEffectStateChangedEvent>().Subscribe(
      listening_, [this](const BargainEffectStateChangedEvent& bargain) { bargains_.push_back(bargain); });
}

void CorridorFactory::BuildViews(CorridorModel& model) {
  CorridorController& controller = controllers_.Create(model, CreateView(model.Tier()));
  model.EachWorker().Subscribe(model.Disposer(), [this, &controller, number = 0](CorridorWorkerModel* worker) mutable {
    workers_.CreateCorridorWorker(*worker, number++, controller);
  });
  if (lastTrip_) controller.OnElevatorStateChanged(*lastTrip_);
  for (const BargainEffectStateChangedEvent& bargain : bargains_) controller.OnBargainEffectChanged(bargain);
  registry_.RegisterCorridorController(controller);
}

CorridorView& CorridorFactory::CreateView(int tier) const {
  auto& view = Instantiate<CorridorView>(config_.CorridorPrefab, shafts_, continent_, ore_,
                                         mineables_.CreateMineableTextureForTier(tier));
  view.GetNode().SetPosition(config_.GetCorridorPosition(tier));
  return view;
}

}  // namespace lw
