#pragma once

#include <deque>
#include <optional>
#include <vector>

#include "engine/container/inject.h"
#include "engine/core/disposable.h"
#include "framework/scenes/game_roots.h"
#include "managers/area/manager_events.h"
#include "mine/production/elevator/elevator_events.h"
#include "mine/production/tier/corridor_unlock_service.h"

namespace lw {

class CorridorController;
class CorridorView;
class CorridorWorkerFactory;
class IBonusTree;
class ICorridorUpdater;
class IEventBus;
class MineableFactory;
struct ContinentResourceEntity;
struct CorridorConfig;
struct MineResourceEntity;

// Makes a complete shaft from its record: bonus nodes, model, view, controller and miners. It registers them too.
// While the mine is built, the shafts below the first screen get their model at once, since they produce from the
// start, and their views, controllers and miners in the first frames of play, a few a frame, in the order of their
// tiers, so that each miner looks as he would have. Asking the registry for one builds it, and those above it, at once.
class CorridorFactory final : public Implements<ICorridorFactory> {
 public:
  using Models = Factory<CorridorModel(std::shared_ptr<CorridorSavegame>)>;
  using Controllers = Factory<CorridorController(CorridorModel&, CorridorView&)>;

  LW_INJECT(CorridorFactory(const CorridorConfig& config, GameRoot<GameRoots::Mine> root,
                            const ContinentResourceEntity& continent, const MineResourceEntity& ore,
                            const MineableFactory& mineables, IBonusTree& bonuses, Models models,
                            Controllers controllers, CorridorWorkerFactory& workers, ICorridorUpdater& registry,
                            IEventBus& bus, IDisposer& disposer));

  CorridorModel& CreateCorridor(std::shared_ptr<CorridorSavegame> record) override;

 private:
  bool ShowsOnTheFirstScreen(int tier) const;
  void BuildViewsUpTo(int tier);
  void BuildSomeViewsEachFrame(IDisposer& disposer);
  void ListenForThoseBuiltLate(IEventBus& bus, IDisposer& disposer);
  void BuildViews(CorridorModel& model);
  CorridorView& CreateView(int tier) const;

  const CorridorConfig& config_;
  Node& shafts_;
  const ContinentResourceEntity& continent_;
  const MineResourceEntity& ore_;
  const MineableFactory& mineables_;
  IBonusTree& bonuses_;
  Models models_;
  Controllers controllers_;
  CorridorWorkerFactory& workers_;
  ICorridorUpdater& registry_;
  // In the order of their tiers. Once the first frames have built them, every new shaft is built whole at once.
  std::deque<CorridorModel*> waiting_;
  bool deferring_ = true;
  Disposable pump_;
  // What the shafts built late would have heard of meanwhile.
  CompositeDisposable listening_;
  std::optional<ElevatorStateChangedEvent> lastTrip_;
  std::vector<BargainEffectStateChangedEvent> bargains_;
};

}  // namespace lw
