#include "devtools/options/shop_offer_options.h"

#include "shop/deliveries/purchase_bonus.h"
#include "shop/offer_views/offer_panel.h"
#include "shop/offer_views/offer_previews.h"
#include "shop/offers/offers_interfaces.h"
#include "shop/specials/specials_interfaces.h"

namespace lw {

DebugOptionsShopOffersContainer::DebugOptionsShopOffersContainer() : AbstractDebugOptionsContainer("Mystery Calendar") {
  AddField("CalendarCheatsEnabled", calendarCheatsEnabled_).Sorted(200);
  AddField("CurrentCalendarDay", currentCalendarDay_).Sorted(201);
  AddAction("SendCheatData", [this] { SendCheatData(); }).Sorted(202);
  // Forgets what the calendars sold, and makes them look at their day again.
  AddAction("ResetConsumedOffers", [this] {
    GetRegisteredInstance<ICheatMysteryCalendarPool>().ResetConsumedOffers();
    Publish(CalendarCheatStateChangedCommand{.EnableCheats = true, .CurrentDay = currentCalendarDay_ - 1});
    Publish(CalendarCheatStateChangedCommand{.EnableCheats = true, .CurrentDay = currentCalendarDay_});
    SendCheatData();
  }).Sorted(203);
  StartCategory("Daily Deals");
  AddAction("RefreshDailyDeals", [] {
    GetRegisteredInstance<ICheatDailyDealModel>().ForceRefreshDailyDeals();
  }).Sorted(204);
  StartCategory("Mystery Rewards");
  AddValue<bool>(
      "TestPityMechanic", [this] { return testPityMechanic_; },
      [this](bool on) {
        testPityMechanic_ = on;
        GetRegisteredInstance<ICheatMysteryRewardModel>().SetMultiplyHighRollsByTen(on);
      })
      .Sorted(205);
  StartCategory("Shop Offer Cycle");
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

void DebugOptionsShopOffersContainer::SendCheatData() const {
  Publish(CalendarCheatStateChangedCommand{.EnableCheats = calendarCheatsEnabled_, .CurrentDay = currentCalendarDay_});
}

}  // namespace lw
