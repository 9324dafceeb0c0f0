#include "app/wiring.h"
#include "engine/container/bind_singles.h"
#include "engine/container/container.h"
#include "features/impossible_island/island_first_steps.h"
#include "features/impossible_island/island_looks.h"
#include "features/impossible_island/island_medals.h"
#include "features/impossible_island/island_mines.h"
#include "features/impossible_island/island_persistence.h"
#include "features/impossible_island/island_runs.h"
#include "features/impossible_island/island_services.h"
#include "features/impossible_island/island_tables.h"
#include "features/impossible_island/island_tutorials.h"

// The impossible island: its tables, its stored state and runs, which outlive the game scene, and what a scene adds
// (the island's purchase, the open mine's objective, the rewards of an end and the tutorials).

namespace lw {

void WireImpossibleIsland(Wiring& wiring) {
  wiring.Bind(Phase::Project, [](Container& project) {
    BindSingles<MedalTimesImporter, ImpossibleIslandUnlockCostsImporter, ImpossibleGatesImporter,
                ImpossibleMinesRewardImporter>(project);
    // Made at start, so that it hears the first impossible mine's scene being built.
    project.BindSingle<ImpossibleMineProxyService>().NonLazy();
  });

  wiring.Bind(Phase::Savegame, [](Container& savegame) {
    BindSingles<ImpossibleIslandPersistence, ForgeKeyWallet, ActiveImpossibleMineProvider, ImpossibleMinesContainer,
                IslandDecorationMedals>(savegame);
    // These listen from the moment the savegame is loaded: an end in one scene is rewarded in the next.
    savegame.BindSingle<ActiveImpossibleMineCompletionService>().NonLazy();
    savegame.BindSingle<ImpossibleIslandMedalsModel>().NonLazy();
    savegame.BindSingle<ImpossibleGatesContainer>().NonLazy();
    savegame.BindSingle<ImpossibleMineEndModel>();
    savegame.BindSingle<ImpossibleMineRewardPopupPanelModel>().NonLazy();
    savegame.BindSingle<UnlockedImpossibleIslandRemoteCustomAttributeService>().NonLazy();
    savegame.BindSingle<ImpossibleIslandCheats>();
  });

  wiring.Bind(Phase::FeaturePanels, [](Container& game) {
    BindSingles<ImpossibleIslandUnlockModel, SelectedMineStateModel, ActiveImpossibleMineCompletionModel,
                UnlockNextImpossibleMineService, ImpossibleMineRewardService, ImpossibleIslandTutorialModel,
                KeyForgeTutorialModel>(game);
  });
  wiring.Create(Phase::FeaturePanels, [](Container& game) {
    game.Instantiate<ImpossibleMineEndRewardModel>();
    game.Instantiate<ImpossibleCashReset>();
    game.Resolve<IActiveImpossibleMineCompletionModel>();
    // Its steps move on whether or not a view shows them.
    game.Resolve<IKeyForgeTutorialModel>();
  });
  wiring.Create(Phase::Hud, [](Container& game) { game.Instantiate<ImpossibleIslandFirstSteps>(); });
}

}  // namespace lw
