/*
 * Builds a shaft in a fixed order, in which each step uses what the ones before it made. The
 * record becomes a model, the model's tier places a view, and the controller joins the two. Miners
 * come next, and the registry hears of the shaft last, when it is complete.
 */
#include "mine/production/corridor/corridor_factory.h"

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

CorridorFactory::CorridorFactory(const CorridorConfig& config, GameRoot<GameRoots::Mine> root,
                                 const ContinentResourceEntity& continent, const MineResourceEntity& ore,
                                 const MineableFactory& mineables, IBonusTree& bonuses, Models models,
                                 Controllers controllers, CorridorWorkerFactory& workers, ICorridorUpdater& registry)
    : config_(config),
      shafts_(root->AddChild("Shafts")),
      continent_(continent),
      ore_(ore),
      mineables_(mineables),
      bonuses_(bonuses),
      models_(std::move(models)),
      controllers_(std::move(controllers)),
      workers_(workers),
      registry_(registry) {}

CorridorModel& CorridorFactory::CreateCorridor(std::shared_ptr<CorridorSavegame> record) {
  // Must come before the model, whose constructor looks up this tier's bonus nodes. It also reads
  // the record before that is moved away.
  BonusNodeFactory::CreateCorridorNodes(bonuses_, record->Tier);
  CorridorModel& model = models_.Create(std::move(record));
  // The tier is asked of the model, since the record pointer has been given up by now.
  CorridorController& controller = controllers_.Create(model, CreateView(model.Tier()));
  workers_.StaffShaft(model, controller);
  registry_.RegisterCorridorController(controller);
  registry_.RegisterCorridorModel(model);
  return model;
}

CorridorView& CorridorFactory::CreateView(int tier) const {
  auto& view = Instantiate<CorridorView>(config_.CorridorPrefab, shafts_, continent_, ore_,
                                         mineables_.CreateMineableTextureForTier(tier));
  // The prefab is the same for each tier; only the position and the ore texture depend on it.
  view.GetNode().SetPosition(config_.GetCorridorPosition(tier));
  return view;
}

}  // namespace lw
