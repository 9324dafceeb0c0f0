/*
 * Wires the shop in three layers: the store and its tables for the project, the offers and
 * categories for the game, and the panels on top. A tap on a buy button travels as an event on the
 * global bus, which also raises the loading overlay; the events for a failed or completed purchase
 * lower it again. The models are resolved in a fixed order after the items exist, and the views
 * are made in the Hud phase from those models. What the player has bought is kept with the
 * savegame, apart from the store itself.
 */
#include "app/wiring.h"
#include "engine/container/bind_singles.h"
#include "framework/contexts/config_binding.h"
#include "framework/loading/loading_foreground.h"
#include "framework/views/view_bindings.h"
#include "mine/production/info_panel/info_panel_view.h"
#include "player_services/player_test_interfaces.h"
#include "player_services/settings/settings_panel.h"
#include "shop/deliveries/daily_delivery_offer.h"
#include "shop/deliveries/delivery_tile.h"
#include "shop/deliveries/offer_popups.h"
#include "shop/deliveries/purchase_bonus.h"
#include "shop/granted_purchases.h"
#include "shop/iap_importer.h"
#include "shop/iap_model.h"
#include "shop/iap_persistence.h"
#include "shop/iap_service.h"
#include "shop/no_ads/no_ads_offer.h"
#include "shop/offer_kinds.h"
#include "shop/offer_sets/category_bubble.h"
#include "shop/offer_sets/offer_taps.h"
#include "shop/offer_sets/offer_widgets.h"
#include "shop/offer_sets/views/no_ads_interstitial.h"
#include "shop/offer_sets/views/offer_set_panel.h"
#include "shop/offers/availability.h"
#include "shop/offers/daily_offers.h"
#include "shop/offers/iap_offer_model.h"
#include "shop/offers/offer_config.h"
#include "shop/offers/offer_models.h"
#include "shop/offers/offer_panel_turns.h"
#include "shop/offers/remote_offer_analytics.h"
#include "shop/offers/remote_offer_data.h"
#include "shop/offers/remote_offers.h"
#include "shop/offers/special_offers.h"
#include "shop/offers/time_limited_offers.h"
#include "shop/offers/trigger_kinds.h"
#include "shop/purchase_processor.h"
#include "shop/purchase_reporting.h"
#include "shop/shop_categories.h"
#include "shop/shop_category_config.h"
#include "shop/shop_entries.h"
#include "shop/shop_events.h"
#include "shop/shop_panel.h"
#include "standins/messaging.h"
#include "standins/store.h"
#include "ui/hud/hud_view.h"

namespace lw {

namespace {

// The store, its purchases and the offers' tables, which outlast every savegame.
void WireShopServices(Wiring& wiring) {
  // These bindings stay when a savegame is replaced, so nothing in this group should hold on to an
  // object of one savegame or one mine.
  wiring.Bind(Phase::Project, [](Container& project) {
    BindConfig<StandInStoreConfig>(project, "stand_in_store");
    BindConfig<ShopConfig>(project, "shop");
    project.BindSingle<ShopCategoryConfig>();
    // The function below resolves this same object for IIapOfferConfig, so both types lead to one
    // table and not to two copies.
    BindConfig<IapOfferConfig>(project, "offers");
    // Also under its interface, for the features that see only that.
    project
        .BindFunction<IIapOfferConfig>(
            [](Container& level) -> IIapOfferConfig& { return level.Resolve<IapOfferConfig>(); })
        .Needs<IapOfferConfig>();
    BindSingles<RemoteOfferAnalyticsService, RemoteOfferDataService, OfferDataService, OfferImagesService,
                OfferTriggerKinds, OfferKinds>(project);
    // Neither this nor PurchaseReporting is resolved in this function, so NonLazy is what gets
    // them made.
    project.BindSingle<StandInMessaging>().NonLazy();
    BindSingles<IapImporter, StandInStore, GrantedPurchases, IapService>(project);
    project.BindSingle<PurchaseReporting>().NonLazy();
  });
  // Start is a step of its own, in Init, so that the project's bindings are in place by then.
  wiring.Create(Phase::Init, [](Container& project) { project.Resolve<IapService>().Start(); });
  wiring.Bind(Phase::Savegame, [](Container& level) {
    // Bound with the savegame and not beside the store, so that another savegame comes with its
    // own records.
    level.BindSingle<IapSavegamePersistence>();
    level.BindSingle<OfferModelNotificationPersistence>();
  });
}

// The offers, the categories and the purchases' processing of the open mine.
void WireShopModels(Wiring& wiring) {
  // All of this is bound for the game, so a new game begins with fresh pools and models.
  wiring.Bind(Phase::FeaturePanels, [](Container& game) {
    BindSingles<IapOfferModelPool, ShopCategoryHides, ShopCategoryModelPool, OfferAbTestingStrategy,
                OfferSegmentationStrategy, TimeLimitedOfferStrategy, SegmentedOffersDataModel, OfferListings,
                OfferPurchases, OfferPanelTurns>(game);
    // Built by a function because one argument is an event stream, which the container can't
    // supply by type: the closing of the mine's stats panel. Needs names the dependency, since the
    // container can't read it out of the function's body. A further Resolve in the body calls for
    // a further Needs.
    game.BindFunction<StarterPackagePrompt>([](Container& level) -> StarterPackagePrompt& {
          return Make<StarterPackagePrompt>(
              level, level.Resolve<IStarterPackageInterstitialAbTest>(),
              ForPanel<MineStatsInfoPanelView>(GlobalBus().OnEvent<ClosePanelEvent>()).AsUnit());
        })
        .Needs<IStarterPackageInterstitialAbTest>();
    BindSingles<OfferCycler, LimitedOfferChooser, ProgressOfferChooser, TriggerStrategyFactory, OfferModels,
                RemoteOfferCreationModel, GameStartOfferInterstitialService, PurchaseProcessor, IapModel, ShopBuilding,
                VipDeliveryServices, DailyDeliverySectionContent, IapPurchaseBonusModel, OfferSetCategory,
                IapOfferSetPanelModel, OfferTaps, OfferWidgetPool, NoAdsOfferInterstitialSetupStrategy>(game);
  });
  // After("Items") puts this step behind the one named "Items" in the same phase. The name is
  // plain text, so renaming that step means changing it here as well.
  wiring
      .Create(Phase::FeaturePanels,
              [](Container& game) {
                // The offers exist before the store's purchases reach them, and read the items, which the items' own
                // step makes.
                game.Resolve<OfferModels>();
                // The results of these calls are dropped: each one is made so that the object
                // exists from now on. OfferModels comes first and IIapModel after it; keep that
                // order when adding a line.
                game.Resolve<RemoteOfferCreationModel>();
                game.Resolve<GameStartOfferInterstitialService>();
                game.Resolve<IIapModel>();
                game.Resolve<OfferWidgetPool>();
              })
      .After("Items");
}

// A bubble on the HUD for each category that has one.
void MakeCategoryBubbles(Container& game) {
  // Counts the bubbles made and not the categories seen, so the indices have no gaps. With three
  // categories of which the first and third have a bubble, these get 0 and 1, and not 0 and 2.
  // With no such category nothing is made.
  int bubbles = 0;
  for (ShopCategoryModel* category : game.Resolve<ShopCategoryModelPool>().Models()) {
    if (!category->Config().HasBubble) continue;
    auto& bubble =
        Instantiate<ShopCategoryBubble>("shop/category_bubble", game.Resolve<HudView>().HudBubblesLayoutGroup);
    // The bubble hangs in the HUD's layout group, so its node is tied to the game's disposer to go
    // when the game does.
    bubble.GetNode().DestroyWith(game.Resolve<IDisposer>());
    bubble.SetIndex(bubbles++);
    // The cast hands the model over as its interface, the type under which the controller is to
    // receive it.
    game.Instantiate<ShopCategoryBubbleController>(bubble, static_cast<IShopCategoryModel&>(*category));
  }
}

// The shop's panels, its HUD button and bubbles, and the overlay while a purchase is on its way.
void WireShopViews(Wiring& wiring) {
  // The overlay is shared with other features; the savegame's wiring adds a closing event of its
  // own to it.
  wiring.Create(Phase::GeneralViews, [](Container& game) {
    IEventBus& bus = GlobalBus();
    auto& overlay = game.Resolve<LoadingForegroundController>();
    // Shown at the tap, before the store has answered, so the wait is covered from the start.
    overlay.ShowOn(bus.OnEvent<IapBuyButtonClickedEvent>().AsUnit());
    // Either event closes the overlay. A new way for a purchase to end has to publish one of these
    // two, or be added here, for the overlay to go.
    overlay.CloseOn(bus.OnEvent<IapPurchaseFailed, IapPurchaseCompletedEvent>());
  });
  // Needs the HudView, which holds both the bubbles' layout group and the place for the shop's
  // button, and the category models bound in FeaturePanels.
  wiring.Create(Phase::Hud, [](Container& game) {
    game.Instantiate<IapShopController>(LazyView<IapShopView>(game, "shop/panel", GameRoots::Shared));
    game.Instantiate<DailyDeliveryReminderController>(
        LazyView<DailyDeliveryReminderPanelView>(game, "shop/delivery_reminder", GameRoots::Shared));
    game.Instantiate<DailyDeliveryBubbleController>();
    // Called in the midst of the controllers because the bubbles need the HUD and the pool of
    // category models, but none of the panels around it.
    MakeCategoryBubbles(game);
    game.Instantiate<PurchaseBonusInfoPanelController>(
        LazyView<PurchaseBonusInfoPanelView>(game, "shop/purchase_bonus_info", GameRoots::Shared));
    game.Instantiate<IapOfferSetPanelController>(
        LazyView<IapOfferSetPanelView>(game, "offers/set_panel", GameRoots::Shared));
    // The button gets its view through CreateView, at the HUD's "IapShopPlace", while the panels
    // above get a LazyView under the shared root: the button belongs to the HUD from the start,
    // the panels wait to be opened.
    game.Instantiate<IapShopButtonController>(
        CreateView<IapShopButtonView>(game, "shop/hud_button", game.Resolve<HudView>().Place("IapShopPlace")));
    // Closing the settings tries the store again.
    ForPanel<SettingsView>(GlobalBus().OnEvent<ClosePanelEvent>())
        .Subscribe(game.Resolve<IDisposer>(), [&store = game.Resolve<IIapModel>()] { store.LoadIap(); });
  });
}

}  // namespace

// The three calls only register steps. When these run is decided by their phases, and within
// FeaturePanels also by After, and so not by the order of the calls alone.
void WireShop(Wiring& wiring) {
  WireShopServices(wiring);
  WireShopModels(wiring);
  WireShopViews(wiring);
}

}  // namespace lw
