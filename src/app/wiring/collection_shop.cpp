#include "app/wiring.h"
#include "engine/container/container.h"
#include "features/collection/collection_interfaces.h"
#include "features/collection/ui/shop/chest_shop.h"
#include "framework/contexts/config_binding.h"
#include "framework/views/view_bindings.h"
#include "shop/offers/trigger_kinds.h"
#include "shop/shop_categories.h"

namespace lw {

// The shop's chests: their section and the "!" on their button, the purchase confirmation, the popup of what was
// bought, and the trigger of the chest offer.
void WireCollectionShop(Wiring& wiring) {
  wiring.Bind(Phase::Project, [](Container& project) { BindConfig<ChestShopConfig>(project, "chest_shop"); });
  wiring.Create(Phase::Project,
                [](Container& project) { RegisterChestOfferTrigger(project.Resolve<OfferTriggerKinds>()); });
  // Until the collection's tutorial is done, the shop hides its chests, and nothing offers them as sold there.
  wiring.Create(Phase::FeaturePanels, [](Container& game) {
    game.Resolve<ShopCategoryHides>().Add(ShopCategoryType::Chest,
                                          [&tutorial = game.Resolve<ICollectionTutorialModel>()] {
                                            return !tutorial.CollectibleTutorialCompleted().Value();
                                          });
  });
  wiring.Bind(Phase::Hud, [](Container& game) {
    game.BindSingle<ChestIapCreator>();
    game.BindSingle<ChestShopNotice>();
  });
  wiring.Create(Phase::Collectibles, [](Container& game) {
    game.Instantiate<ChestShopPurchaseConfirmController>(
        LazyView<ChestShopPurchaseConfirmView>(game, "collection/chest_confirm", GameRoots::Shared));
    game.Instantiate<ChestPackageBoughtPopUpController>();
  });
}

}  // namespace lw
