#include "analytics/milestone_tracking.h"
#include "app/wiring.h"
#include "framework/contexts/config_binding.h"
#include "map/model/map_config.h"
#include "map/model/map_model.h"
#include "map/model/mine_switch.h"
#include "map/model/mine_unlock.h"
#include "mine/economy/economy_ledger.h"

namespace lw {

void WireMap(Wiring& wiring) {
  wiring.Bind(Phase::Project, [](Container& project) {
    BindConfig<ContinentConfig>(project, "continents");
    project.BindSingle<NextMineActionService>();
  });
  wiring.Bind(Phase::Savegame, [](Container& savegame) {
    savegame.BindSingle<EconomyLedger>().WhenInjectedInto<MineUnlockService>();
    savegame.BindSingle<MineUnlockService>();
    savegame.BindSingle<MinePrestigeService>();
    savegame.BindSingle<MineTierReachedService>();
    savegame.BindSingle<MineSwitchService>();
  });

  wiring.Create(Phase::MapMines, [](Container& game) { StampMineQuitOnReload(game, game.Resolve<Savegame>()); });
  wiring.Bind(Phase::Map, [](Container& game) { game.BindSingle<MapModel>(Action([] {})); });
  wiring.Create(Phase::Map,
                [](Container& game) { GlobalBus().Publish(MapModelCreatedEvent{&game.Resolve<MapModel>()}); });
}

}  // namespace lw
