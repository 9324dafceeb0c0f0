#include "app/wiring.h"
#include "framework/contexts/config_binding.h"
#include "framework/views/view_bindings.h"
#include "shop/offer_views/multiplier_badge.h"
#include "shop/offer_views/offer_bought.h"
#include "shop/offer_views/offer_panel.h"
#include "shop/offer_views/offer_previews.h"
#include "shop/offer_views/offer_toasters.h"

namespace lw {

void WireOfferViews(Wiring& wiring) {
  wiring.Bind(Phase::Project, [](Container& project) {
    BindConfig<OfferViewsConfig>(project, "offer_views");
    project.BindSingle<InterstitialOfferInteractionModel>();
  });
  wiring.Bind(Phase::FeaturePanels, [](Container& game) {
    game.BindSingle<OfferPanelModel>();
    game.BindSingle<IapOfferFactory>();
    game.BindSingle<MultiplierBadgeFactory>();
    game.BindSingle<OfferPreviews>();
    game.BindSingle<OfferToasterModel>();
    game.BindSingle<OfferToasterHost>();
  });
  wiring.Create(Phase::Hud, [](Container& game) {
    game.Instantiate<OfferPanelController>(LazyView<IapShopOfferView>(game, "offers/panel", GameRoots::Shared));
    game.Instantiate<OfferBoughtController>(LazyView<ItemBoughtView>(game, "offers/bought", GameRoots::Shared));
  });
}

}  // namespace lw
