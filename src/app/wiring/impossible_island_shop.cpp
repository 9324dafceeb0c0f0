#include "app/wiring.h"
#include "engine/container/container.h"
#include "features/impossible_island/shop/island_offers.h"
#include "framework/contexts/config_binding.h"
#include "shop/offer_kinds.h"

namespace lw {

// What the island sells: an offer for money in each of its mines, shown in the shop's island category.
void WireImpossibleShop(Wiring& wiring) {
  wiring.Bind(Phase::Project,
              [](Container& project) { BindConfig<ImpossibleIslandOfferConfig>(project, "impossible_island_offers"); });
  wiring.Create(Phase::Project, [](Container& project) {
    project.Resolve<OfferKinds>().Register(IapType::ImpossibleIslandOffer, {.Panel = OfferPanel::Fullscreen});
  });
  wiring.Bind(Phase::FeaturePanels, [](Container& game) {
    game.BindSingle<ImpossibleIslandOfferChooser>();
    game.BindSingle<ImpossibleIslandOffers>();
  });
  // The pool that they join holds the deliveries, which need the super managers' and the mainland's items; the offers
  // are there before the store's purchases reach them.
  wiring.Create(Phase::FeaturePanels, [](Container& game) { game.Resolve<ImpossibleIslandOffers>(); })
      .After("Items")
      .After("SuperManagerShop")
      .After("MainlandShop")
      .Before("Shop");
}

}  // namespace lw
