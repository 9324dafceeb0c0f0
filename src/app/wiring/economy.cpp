/*
 * Binds the economy's tables, savegame part and models, and resolves the models phase by phase so
 * that they exist before a caller asks. Most of the create steps drop what they resolve, since
 * making the object is their purpose.
 */
#include "app/wiring.h"
#include "engine/container/container.h"
#include "mine/economy/boosts.h"
#include "mine/economy/economy_installer.h"
#include "mine/economy/gems.h"
#include "mine/economy/mine_models.h"
#include "mine/economy/mine_progression_persistence.h"
#include "mine/economy/offline_timer.h"
#include "mine/economy/skill_points.h"

namespace lw {

void WireEconomy(Wiring& wiring) {
  wiring.Bind(Phase::Project, [](Container& project) {
    InstallEconomyTables(project);
    // NonLazy has the timer made with the project, without waiting for a first Resolve.
    project.BindSingle<OfflineTimer>().NonLazy();
  });
  wiring.Bind(Phase::Savegame, [](Container& level) { level.BindSingle<MineProgressionPersistence>(); });

  wiring.Create(Phase::Persistence, [](Container& game) {
    // Mines without data are closed first, so that reading ahead starts from the corrected state.
    CloseMinesWithoutData(game);
    ReadMineDataAhead(game);
  });
  wiring.Bind(Phase::SelectedMine, InstallOpenMine);
  wiring.Bind(Phase::MineData, InstallEconomyModels);
  wiring.Create(Phase::MineData, [](Container& game) {
    game.Resolve<IGemCurrencyModel>();
    game.Resolve<ISkillPointsModel>();
    game.Resolve<INetworthProvider>();
    game.Resolve<IMineRegionModel>();
    game.Resolve<ICurrentProductionBoostProvider>();
  });
  wiring.Create(Phase::Corridors, [](Container& game) { game.Resolve<IPrestigeModelsWrapper>(); });
  wiring.Create(Phase::Managers, [](Container& game) { game.Resolve<IdleCashModel>(); });
  wiring.Create(Phase::MineModels, [](Container& game) { game.Resolve<IMineModelContainer>(); });
  // Unlike the steps above, this one also calls the model: the mine states are bound to their data
  // in the map's phase.
  wiring.Create(Phase::MapMines, [](Container& game) { game.Resolve<MineModelStates>().BindMineData(); });
}

}  // namespace lw
