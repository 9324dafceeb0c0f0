#include "app/wiring.h"
#include "engine/container/container.h"
#include "features/mainland/super_mines/mainland_attribute.h"
#include "features/mainland/super_mines/shop/gems_section.h"
#include "features/mainland/super_mines/shop/mainland_gems_offers.h"
#include "features/mainland/super_mines/shop/mainland_items.h"
#include "features/tutorials/mainland_tutorial_interfaces.h"
#include "items/consumables/consumable_kinds.h"
#include "items/consumables/item_pool.h"
#include "shop/offer_kinds.h"
#include "shop/shop_categories.h"

namespace lw {

// What the mainland sells: the gems of its gems offers, for money, and instant gems, for super cash, with the shop's
// Gems category; and the custom attribute of the highest unlocked super mine.
void WireMainlandShop(Wiring& wiring) {
  wiring.Bind(Phase::Project, [](Container& project) {
    project.BindSingle<GemConsumableConversionStrategy>();
    project.BindSingle<InstantGemConsumableConversionStrategy>();
  });
  wiring.Create(Phase::Project, [](Container& project) {
    RegisterMainlandItemKinds(project.Resolve<ConsumableKinds>());
    project.Resolve<OfferKinds>().Register(IapType::MainlandGemsOffer,
                                           {.Panel = OfferPanel::Fullscreen, .Check = CheckGemsOffer});
  });
  wiring.Bind(Phase::Persistence, [](Container& game) { game.BindSingle<MainlandGemsOfferPersistence>(); });
  wiring.Bind(Phase::FeaturePanels, [](Container& game) {
    game.BindSingle<MainlandGemsOfferGoods>();
    game.BindSingle<MainlandGemsOffers>();
  });
  // The items read the mainland's state. They join after the other items, the super managers' among them, which the
  // offer pool's deliveries hold; the offers are there before the store's purchases reach them.
  wiring
      .Create(Phase::FeaturePanels,
              [](Container& game) {
                auto& pool = game.Resolve<ConsumableItemModelPool>();
                for (const ConsumableType kind :
                     {ConsumableType::GemDescription, ConsumableType::Gems, ConsumableType::InstantGem})
                  game.Resolve<ConsumableKinds>().MakeItems(game, pool, kind);
                game.Resolve<MainlandGemsOffers>();
              })
      .After("Items")
      .After("SuperManagerShop")
      .Before("Shop");
  // Until the mainland is bought, the shop hides its gems, and nothing offers them as sold there.
  wiring.Create(Phase::FeaturePanels, [](Container& game) {
    game.Resolve<ShopCategoryHides>().Add(
        ShopCategoryType::Gems,
        [&unlock = game.Resolve<IMainlandUnlockTutorialModel>()] { return !unlock.MainlandUnlocked().Value(); });
  });
  wiring.Bind(Phase::Hud, [](Container& game) { game.BindSingle<GemsShopSectionContent>(); });
  wiring.Create(Phase::Ready,
                [](Container& game) { game.Instantiate<HighestUnlockedMainlandMineRemoteCustomAttributeModel>(); });
}

}  // namespace lw
