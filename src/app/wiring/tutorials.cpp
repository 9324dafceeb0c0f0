#include "app/wiring.h"
#include "engine/container/bind_singles.h"
#include "features/tutorials/shop_tutorial.h"
#include "features/tutorials/tutorial_model.h"
#include "framework/contexts/config_binding.h"

namespace lw {

void WireTutorials(Wiring& wiring) {
  wiring.Bind(Phase::Project, [](Container& project) { BindConfig<TutorialConfig>(project, "tutorial"); });
  wiring.Bind(Phase::Savegame, [](Container& savegame) { savegame.BindSingle<GeneralTutorialPersistence>(); });

  wiring.Bind(Phase::MineData, [](Container& game) {
    BindSingles<MineTutorialPersistence, FeatureTutorialFlags, CorridorTutorialModel, ElevatorTutorialModel,
                GoldMineUnlockTutorialModel, TutorialModel, ManagerHiringTutorialModel>(game);
  });
  // Made before the features that read them, so that the flags are up to date when those hear of an event.
  wiring.Create(Phase::MineData, [](Container& game) {
    game.Resolve<ElevatorTutorialModel>();
    game.Resolve<ManagerHiringTutorialModel>();
  });
  // The shop tutorial counts the items of the shop, which come with the feature panels.
  wiring.Bind(Phase::FeaturePanels, [](Container& game) { game.BindSingle<ShopTutorialModel>(); });
  wiring
      .Create(Phase::FeaturePanels,
              [](Container& game) {
                auto& shop = game.Resolve<ShopTutorialModel>();
                auto& flags = game.Resolve<FeatureTutorialFlags>();
                flags.ShopTutorialActive.Follow(game, shop.ShopTutorialActive());
                flags.InventoryTutorialActive.Follow(game, shop.InventoryTutorialActive());
              })
      .After("Items");
}

}  // namespace lw
