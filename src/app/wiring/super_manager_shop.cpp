#include "app/wiring.h"
#include "engine/container/bind_singles.h"
#include "engine/container/container.h"
#include "features/mainland/super_managers/shop/super_manager_cards.h"
#include "features/mainland/super_managers/shop/super_manager_items.h"
#include "features/mainland/super_managers/shop/super_manager_offers.h"
#include "features/mainland/super_managers/super_manager_rental.h"
#include "features/mainland/super_managers/super_manager_sales.h"
#include "features/mainland/super_managers/ui/super_manager_teasers.h"
#include "items/consumables/consumable_kinds.h"
#include "items/consumables/item_pool.h"
#include "shop/offer_kinds.h"

namespace lw {

// The super managers sold with money: their items, the sales before they can be hired, the rentals, their offers, the
// shop's sections of them and the teasers of the super managers' panel.
void WireSuperManagerShop(Wiring& wiring) {
  // Before the super managers' models, which read both.
  wiring.Bind(Phase::Persistence, [](Container& game) {
    game.BindSingle<SuperManagerSalePoolPersistence>();
    game.BindSingle<RentableSuperManagerAvailability>();
  });
  wiring.Bind(Phase::Project,
              [](Container& project) { project.BindSingle<SuperManagerConsumableConversionStrategy>(); });
  // A super manager's offer opens full-screen, and once bought the player has the super manager for good; the
  // hiring panel that follows the purchase says so. The offer of the day leads the HUD's bubble.
  wiring.Create(Phase::Project, [](Container& project) {
    RegisterSuperManagerItemKind(project.Resolve<ConsumableKinds>());
    OfferKinds& offers = project.Resolve<OfferKinds>();
    offers.Register(IapType::SuperManagerOffer,
                    {.Panel = OfferPanel::Fullscreen, .OneTime = true, .ConfirmsItself = true, .LeadsTheBubble = true});
    offers.Register(IapType::SuperManagerPreSaleOffer,
                    {.Panel = OfferPanel::Fullscreen, .OneTime = true, .ConfirmsItself = true});
  });
  wiring.Bind(Phase::FeaturePanels, [](Container& game) {
    BindSingles<SuperManagerOfferGoods, SuperManagerOfferChooser, SuperManagerOffers, SoldSuperManagers>(game);
  });
  // The items grant through the super managers' hiring. They join after the other items, and before the shop makes
  // the deliveries that hold them; the offers are there before the store's purchases reach them.
  wiring
      .Create(Phase::FeaturePanels,
              [](Container& game) {
                game.Resolve<ConsumableKinds>().MakeItems(game, game.Resolve<ConsumableItemModelPool>(),
                                                          ConsumableType::SuperManager);
                game.Resolve<SuperManagerOffers>();
                game.Instantiate<RentableSuperManagerService>();
              })
      .After("Items")
      .Before("Shop");
  wiring.Bind(Phase::Hud, [](Container& game) {
    BindSingles<SuperManagerOffersSectionContent, SuperManagerPreSaleSectionContent, SuperManagerPreSaleTeasers,
                SuperManagerRentalTeasers>(game);
  });
}

}  // namespace lw
