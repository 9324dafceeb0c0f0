#include "devtools/options/shop_offer_options.h"

#include "shop/deliveries/deliveries_events.h"
#include "shop/deliveries/purchase_bonus.h"
#include "shop/offer_views/offer_panel.h"
#include "shop/offer_views/offer_previews.h"
#include "shop/offers/offers_interfaces.h"

namespace lw {

DebugOptionsDailyDeliveryContainer::DebugOptionsDailyDeliveryContainer()
    : AbstractDebugOptionsContainer("Daily Delivery") {
  AddAction("SkipToLastDay", [] { Publish<SkipDeliveriesToLastDayCheatEvent>(); });
  AddAction("ToggleCanAlwaysCollect", [] { Publish<ToggleDailyDeliveryCheatEvent>(); });
}

DebugOptionsShopOffersContainer::DebugOptionsShopOffersContainer() : AbstractDebugOptionsContainer("Shop Offer Cycle") {
  // Both are read when the game scene is built, so each change builds it anew.
  AddValue<bool>(
      "FullscreenOfferCycling", [] { return OfferPanelController::FullScreenCheatEnabled(); },
      [](bool on) {
        OfferPanelController::FullScreenCheatEnabled() = on;
        SafeReloadGame();
      })
      .Sorted(0);
  AddValue<bool>(
      "ForceEnabledOffers", [] { return OfferPreviews::ForceEnableOffers(); },
      [](bool on) {
        OfferPreviews::ForceEnableOffers() = on;
        SafeReloadGame();
      })
      .Sorted(0);
  AddAction("ShowNextGameStartOfferInterstitial", [] {
    GetRegisteredInstance<ICheatGameStartOfferInterstitialService>().ShowOffer();
  }).Sorted(1);

  StartCategory("Purchase Bonus");
  AddAction("ResetIapFirstPurchaseBonus", [] {
    GetRegisteredInstance<IapPurchaseBonusModel>().ResetBonus();
  }).ShownAs("Reset First Purchase Bonus");
}

}  // namespace lw
