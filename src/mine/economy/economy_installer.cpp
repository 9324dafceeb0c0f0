/*
 * Registers the economy in the container, phase by phase. The tables come first, because closing
 * mines, reading ahead and installing the open mine all resolve what that phase binds. The open
 * mine's data, bonus tree and balances follow, and then the models that are built on them.
 */
#include "mine/economy/economy_installer.h"

#include "currency/super_cash.h"
#include "engine/container/container.h"
#include "framework/events/dispatcher.h"
#include "framework/events/event_bus.h"
#include "mine/bonus/bonus_tree_installer.h"
#include "mine/economy/boosts.h"
#include "mine/economy/difficulty_override.h"
#include "mine/economy/economy_importers.h"
#include "mine/economy/economy_ledger.h"
#include "mine/economy/economy_services.h"
#include "mine/economy/gems.h"
#include "mine/economy/mine_data_provider.h"
#include "mine/economy/mine_models.h"
#include "mine/economy/mine_resources.h"
#include "mine/economy/skill_points.h"
#include "savegame/model/savegame.h"

namespace lw {
namespace {

// The container hands out no const objects; these interfaces have only const members.
template <class Data>
void BindAreaData(Container& game, const Data& data) {
  game.BindInstance(const_cast<Data&>(data));
}

// Keeps the savegame's order and drops records whose number the identifier table does not know, so
// that the bonus tree is installed only for mines with an identity.
std::vector<int> KnownMineIds(const Savegame& savegame, const IMineIdentifierData& mines) {
  std::vector<int> ids;
  for (const auto& mine : savegame.Mines) {
    if (mines.Find(mine->MineNumber)) ids.push_back(mine->MineNumber);
  }
  return ids;
}

}  // namespace

void InstallEconomyTables(Container& project) {
  project.BindSingle<MineIdentifierImporter>();
  project.BindSingle<MineLevelImporter>();
  project.BindSingle<IdleImporter>();
  project.BindSingle<ManagerCostImporter>();
  project.BindSingle<MineDifficultyOverride>();
  project.BindSingle<MineDataProvider>();
}

void CloseMinesWithoutData(Container& game) {
  const auto& data = game.Resolve<IMineDataProvider>();
  for (const auto& mine : game.Resolve<Savegame>().Mines) {
    // Only the flag is cleared, and the flags of the other mines stay as they are. The savegame
    // may be left with no selected mine.
    if (!data.MineDataExistsForMineId(mine->MineNumber)) mine->Selected = false;
  }
}

void ReadMineDataAhead(Container& game) {
  // Asks for the concrete class, since ReadAhead is called on it and not on the interface. A
  // container without it skips the reading ahead, which is no error.
  const auto* provider = game.TryResolve<MineDataProvider>();
  if (!provider) return;
  std::vector<int> ids;
  for (const auto& mine : game.Resolve<Savegame>().Mines) ids.push_back(mine->MineNumber);
  provider->ReadAhead(ids);
}

void InstallOpenMine(Container& game) {
  const auto& mines = game.Resolve<IMineIdentifierData>();
  const MineIdentity& mine = mines.Get(game.Resolve<MineSavegame>().MineNumber);

  // The bindings below refer to parts of this one object instead of copying them, so it has to
  // outlive the level's use of them.
  const MineData& data = game.Resolve<IMineDataProvider>()[mine.Id];
  BindAreaData(game, data);
  BindAreaData(game, data.CorridorData);
  BindAreaData(game, data.CorridorWorkerData);
  BindAreaData(game, data.MineRegionData);
  BindAreaData(game, data.ElevatorData);
  BindAreaData(game, data.GroundData);
  BindAreaData(game, data.GroundWorkerData);
  // Both graphics proxies are made just for this one lookup; what gets bound is the result for the
  // open mine.
  game.BindValue(game.Instantiate<ContinentGraphicsProxy>().Get(mine));
  game.BindValue(game.Instantiate<MineGraphicsProxy>().Get(mine));

  // The tree is resolved and filled at once, not on first use: the idle cash models ask it for
  // factors in their constructors and would otherwise compute their first rates without the base
  // nodes.
  InstallBonusTree(game.BindSingle<BonusTree>().Resolve(), mines, KnownMineIds(game.Resolve<Savegame>(), mines),
                   mine.Id);
  game.BindSingle<MineCashesModel>();
  game.BindSingle<AllUnlockedCashTypeProvider>();
  game.BindSingle<GemCurrencyModel>();
  game.BindSingle<SkillPointsModel>();
}

void InstallEconomyModels(Container& game) {
  game.BindSingle<EconomyLedger>();
  game.BindSingle<EconomyServices>();
  game.BindSingle<NetWorthModel>();
  game.BindSingle<MineRegionModel>();
  game.BindSingle<ProductionIncreaseBoostManagerPool>();
  // Whoever needs the current boosts gets the selected mine's manager without knowing the pool.
  // The container cannot look into the function, so Needs states what it resolves.
  game.BindFunction<ICurrentProductionBoostProvider>([](Container& level) -> ICurrentProductionBoostProvider& {
        return level.Resolve<IProductionIncreaseBoostManagerPool>().GetBoostManagerForSelectedMine();
      })
      .Needs<IProductionIncreaseBoostManagerPool>();
  game.BindSingle<PrestigeModelsWrapper>();
  game.BindSingle<IdleCashAdRewardModel>();
  game.BindSingle<IdleCashModel>();
  game.BindSingle<SelectedMineModel>();
  game.BindSingle<MineModelContainer>();
  game.BindSingle<MineModelStates>();
  game.BindSingle<InstantCashModel>();
}

}  // namespace lw
