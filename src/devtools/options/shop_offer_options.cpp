#include "devtools/options/shop_offer_options.h"

#include "shop/deliveries/deliveries_events.h"
#include "shop/deliveries/purchase_bonus.h"

namespace lw {

DebugOptionsDailyDeliveryContainer::DebugOptionsDailyDeliveryContainer()
    : AbstractDebugOptionsContainer("Daily Delivery") {
  AddAction("SkipToLastDay", [] { Publish<SkipDeliveriesToLastDayCheatEvent>(); });
  AddAction("ToggleCanAlwaysCollect", [] { Publish<ToggleDailyDeliveryCheatEvent>(); });
}

DebugOptionsShopOffersContainer::DebugOptionsShopOffersContainer() : AbstractDebugOptionsContainer("Purchase Bonus") {
  AddAction("ResetIapFirstPurchaseBonus", [] {
    GetRegisteredInstance<IapPurchaseBonusModel>().ResetBonus();
  }).ShownAs("Reset First Purchase Bonus");
}

}  // namespace lw
