/*
 * Offers a single call that turns a shaft's savegame record into a working shaft. Two injected
 * factories make the model and the controller, while a private helper makes the view. The other
 * collaborators are taken once, at construction, and serve every shaft made afterwards.
 */
#pragma once

#include "engine/container/inject.h"
#include "framework/scenes/game_roots.h"
#include "mine/production/tier/corridor_unlock_service.h"

namespace lw {

class CorridorController;
class CorridorView;
class CorridorWorkerFactory;
class IBonusTree;
class ICorridorUpdater;
class MineableFactory;
struct ContinentResourceEntity;
struct CorridorConfig;
struct MineResourceEntity;

// Makes a complete shaft from its record: bonus nodes, model, view, controller and miners. It registers them too.
class CorridorFactory final : public Implements<ICorridorFactory> {
 public:
  using Models = Factory<CorridorModel(std::shared_ptr<CorridorSavegame>)>;
  using Controllers = Factory<CorridorController(CorridorModel&, CorridorView&)>;

  LW_INJECT(CorridorFactory(const CorridorConfig& config, GameRoot<GameRoots::Mine> root,
                            const ContinentResourceEntity& continent, const MineResourceEntity& ore,
                            const MineableFactory& mineables, IBonusTree& bonuses, Models models,
                            Controllers controllers, CorridorWorkerFactory& workers, ICorridorUpdater& registry));

  // The model keeps the shared record and writes its progress into it, so the caller should pass
  // the savegame's own record, not a copy.
  CorridorModel& CreateCorridor(std::shared_ptr<CorridorSavegame> record) override;

 private:
  CorridorView& CreateView(int tier) const;

  // Held by reference, as are the other collaborators except the two factories, so they must
  // outlive this object.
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
};

}  // namespace lw
