#include "app/wiring.h"
#include "engine/container/container.h"
#include "features/mainland/super_mines/mainland_installer.h"

namespace lw {

void WireSuperMines(Wiring& wiring) {
  wiring.Bind(Phase::MineData, InstallMainlandModels);
  wiring.Bind(Phase::Map, [](Container& game) { game.BindSingle<MainlandMineCompletionModel>(); });
  // The progress listens from the start of the scene: a mine ended in the last scene reports here once it is ready.
  wiring.Create(Phase::MineData, [](Container& game) { game.Resolve<IMainlandSystemStateModel>(); });
  wiring.Create(Phase::Map, [](Container& game) { game.Resolve<IMainlandMineCompletionModel>(); });
}

}  // namespace lw
