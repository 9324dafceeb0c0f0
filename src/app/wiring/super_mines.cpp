#include "app/wiring.h"
#include "engine/container/container.h"
#include "features/mainland/super_mines/mainland_first_steps.h"
#include "features/mainland/super_mines/mainland_installer.h"
#include "features/mainland/super_mines/mainland_proxy.h"

namespace lw {

void WireSuperMines(Wiring& wiring) {
  // Made at start, so that it hears the first super mine's scene being built.
  wiring.Bind(Phase::Project, [](Container& project) { project.BindSingle<MainlandProxyService>().NonLazy(); });
  wiring.Bind(Phase::MineData, InstallMainlandModels);
  wiring.Bind(Phase::Map, [](Container& game) { game.BindSingle<MainlandMineCompletionModel>(); });
  // The progress listens from the start of the scene: a mine ended in the last scene reports here once it is ready.
  wiring.Create(Phase::MineData, [](Container& game) { game.Resolve<IMainlandSystemStateModel>(); });
  wiring.Create(Phase::Map, [](Container& game) { game.Resolve<IMainlandMineCompletionModel>(); });
  wiring.Create(Phase::Hud, [](Container& game) { game.Instantiate<MainlandFirstSteps>(); });
}

}  // namespace lw
