#include "devtools/options/shop_offer_options.h"

#include "shop/deliveries/purchase_bonus.h"

namespace lw {

DebugOptionsShopOffersContainer::DebugOptionsShopOffersContainer() : AbstractDebugOptionsContainer("Purchase Bonus") {
  AddAction("ResetIapFirstPurchaseBonus", [] {
    GetRegisteredInstance<IapPurchaseBonusModel>().ResetBonus();
  }).ShownAs("Reset First Purchase Bonus");
}

}  // namespace lw
