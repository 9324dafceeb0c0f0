/*
 * Registers the skill system with the wiring, from its tables and settings up to the finished
 * trees. The project phase binds the content and then checks it, the savegame phase binds what
 * depends on a save, and the feature panel phase binds the models and builds the trees. The checks
 * rest on the same table and config singles that the project phase binds. A last step publishes an
 * event in the collectibles phase to tell listeners that the skill factory is ready.
 */
#include "app/wiring.h"
#include "domain/mine_identifier.h"
#include "engine/container/bind_singles.h"
#include "engine/container/container.h"
#include "engine/json/config.h"
#include "features/skills/skill_costs.h"
#include "features/skills/skill_factory.h"
#include "features/skills/skill_importers.h"
#include "features/skills/skill_node_config.h"
#include "features/skills/skill_point_purchase.h"
#include "features/skills/skill_tree_model.h"
#include "features/skills/skills_events.h"
#include "framework/contexts/config_binding.h"
#include "framework/events/event_bus.h"

namespace lw {

namespace {

void BindSkillContent(Container& project) {
  BindSingles<SkillNodeImporter, SkillPointCostsImporter, SkillResetImporter>(project);
  // A function binding rather than BindConfig, because the loaded config needs one more step
  // before anyone may read it. The empty Needs declares that making it depends on no other
  // binding.
  project
      .BindFunction<SkillFactoryConfig>([](Container& home) -> SkillFactoryConfig& {
        // A reference to the object made through the container, so the families assigned on the
        // next line are seen by whoever resolves the config.
        SkillFactoryConfig& config = Make<SkillFactoryConfig>(home, LoadConfig<SkillFactoryConfig>("skills"));
        config.AssignFamilies();
        return config;
      })
      .Needs<>();
  BindConfig<GeneralSkillConfig>(project, "skill_colors");
}

// Every node of the trees finds its look and text; the content load stops naming the first that does not.
void CheckSkillConfigs(Container& project) {
  const ISkillNodeData& table = project.Resolve<ISkillNodeData>();
  const SkillFactoryConfig& configs = project.Resolve<SkillFactoryConfig>();
  const IMineIdentifierData& mines = project.Resolve<IMineIdentifierData>();
  for (const int id : table.GetSkillIDs()) {
    // The lookup goes by node type and the parameter at index 1, not by the id itself, so two
    // skills that agree in both are served by the same entry.
    if (!configs.GetConfigForEditor(table.GetSkillNodeType(id), table.ParamY(id, 1), mines)) {
      // For a skill with the id 12 the message reads "no entry for the skill 12 of
      // tables/SkillNode.csv". The throw leaves the loop, so later gaps show only once this one is
      // filled.
      throw ContentError("config/skills.json", 0,
                         "no entry for the skill " + std::to_string(id) + " of tables/SkillNode.csv");
    }
  }
}

void BindSkillSystem(Container& game) {
  BindSingles<SkillNodePoolModel, SkillInitializationData, BuySkillsWithSuperCash, SkillEffectServices, SkillFactory,
              SkillTreeModel>(game);
}

// The trees are rebuilt with every game level, from the stored levels completed first.
void BuildSkillTrees(Container& game) {
  // The migrator has to come before the factory, so that the factory finds the stored levels
  // already brought over.
  game.Instantiate<SkillSystemMigrator>();
  // Resolved only to have it made now; the result is not used here.
  game.Resolve<SkillFactory>();
}

}  // namespace

void WireSkills(Wiring& wiring) {
  wiring.Bind(Phase::Project, BindSkillContent);
  wiring.Create(Phase::Project, CheckSkillConfigs);
  wiring.Bind(Phase::Savegame, [](Container& savegame) {
    BindSingles<SkillCostIncreaseAbTestFeature, SkillPointCostProvider, SkillTutorialPersistence,
                SkillTreeUnlockRemoteCustomAttributeService>(savegame);
  });
  wiring.Bind(Phase::FeaturePanels, BindSkillSystem);
  // The trees wait for the step named "Shop" in the same phase. Renaming that step means changing
  // the name here too.
  wiring.Create(Phase::FeaturePanels, BuildSkillTrees).After("Shop");
  // Kept apart from the building of the trees, so the event goes out in a phase of its own instead
  // of from inside the factory.
  wiring.Create(Phase::Collectibles,
                [](Container& game) { game.Resolve<IEventBus>().Publish(SkillFactoryInitializedEvent{}); });
}

}  // namespace lw
