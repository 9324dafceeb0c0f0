/*
 * Registers the views through which offers are shown, bought and confirmed. The configuration and
 * the record of interstitial interaction belong to the project level, while the panel models,
 * previews, toasters and purchase strategies belong to the game level. The Hud phase then makes
 * the controllers and gives them lazy views under the shared root.
 */
#include "app/wiring.h"
#include "engine/container/bind_singles.h"
#include "framework/contexts/config_binding.h"
#include "framework/views/view_bindings.h"
#include "shop/offer_views/banner_bubble.h"
#include "shop/offer_views/consumable_slots.h"
#include "shop/offer_views/consumable_tooltip.h"
#include "shop/offer_views/delivery_card.h"
#include "shop/offer_views/instant_buy.h"
#include "shop/offer_views/interstitial_panel.h"
#include "shop/offer_views/interstitial_strategies.h"
#include "shop/offer_views/multiplier_badge.h"
#include "shop/offer_views/offer_bought.h"
#include "shop/offer_views/offer_door.h"
#include "shop/offer_views/offer_panel.h"
#include "shop/offer_views/offer_previews.h"
#include "shop/offer_views/offer_toasters.h"
#include "shop/offer_views/purchase_failure_banner.h"
#include "shop/offer_views/starter_package_bought.h"

namespace lw {

void WireOfferViews(Wiring& wiring) {
  wiring.Bind(Phase::Project, [](Container& project) {
    BindConfig<OfferViewsConfig>(project, "offer_views");
    // Bound at the project level, so its state is not tied to the game container that holds the
    // panels.
    project.BindSingle<InterstitialOfferInteractionModel>();
  });
  wiring.Bind(Phase::FeaturePanels, [](Container& game) {
    // These singles are built on demand, so their place in this list does not matter, in contrast
    // to the setup strategies bound after them.
    BindSingles<OfferPanelModel, FullscreenOfferDoor, IapOfferFactory, MultiplierBadgeFactory,
                InstantBuyOfferPanelModel, InstantBuyConsumableCreationStrategy, InstantBuyOfferServices, OfferPreviews,
                OfferToasterModel, OfferToasterHost, OfferSetConsumableCreationStrategy,
                DailyDeliveryConsumableCreationStrategy, DailyDeliveryInstantBuyControllerFactory,
                InterstitialServices>(game);
    // The interstitial panel asks its kinds in this order.
    BindSingles<ProgressOfferPanelSetupStrategy, StarterPackageOfferPanelSetupStrategy, TriggerOfferPanelSetupStrategy,
                SegmentedOfferPanelSetupStrategy, RemoteOfferPanelSetupStrategy, BannerBubbleOfferModel,
                BannerBubbleOfferChooser>(game);
    // No step here resolves the banner, so without NonLazy it would not exist until something else
    // asked for it.
    game.BindSingle<PurchaseFailureBanner>().NonLazy();
  });
  // The controllers are made up front, while their views stay lazy, so that an offer panel need
  // not be loaded before it is first wanted.
  wiring.Create(Phase::Hud, [](Container& game) {
    game.Instantiate<OfferPanelController>(LazyView<IapShopOfferView>(game, "offers/panel", GameRoots::Shared));
    game.Instantiate<OfferBoughtController>(LazyView<ItemBoughtView>(game, "offers/bought", GameRoots::Shared));
    game.Instantiate<StarterPackageBoughtController>(
        LazyView<StarterPackageBoughtView>(game, "offers/starter_bought", GameRoots::Shared));
    // The progress offer's controller uses the interstitial template, so a change to that
    // template's layout affects this view type.
    game.Instantiate<ProgressOfferPanelController>(
        LazyView<IapProgressOfferView>(game, "offers/interstitial", GameRoots::Shared));
    game.Instantiate<ConsumableInfoPanelController>(
        LazyView<ConsumableInfoPanelView>(game, "offers/item_tooltip", GameRoots::Shared));
  });
}

}  // namespace lw
