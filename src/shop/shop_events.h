#pragma once

#include <string>

#include "domain/offer_types.h"
#include "engine/core/enum.h"
#include "framework/events/game_events.h"

// The course of a purchase with money: the button, the store's purchase, then either IapPurchaseFailed or, once the
// items have been granted, IapItemBoughtEvent and IapPurchaseCompletedEvent (framework/events/game_events.h).
namespace lw {

class IIapOffer;

// Why the store did not complete a purchase.
// AlreadyOwned: a one-time product that the player has; OfferMissing: a product that no offer sells now. The store is
// told to refund both.
LW_ENUM(StorePurchaseFailure, UserCancelled = 0, PaymentDeclined, ProductUnavailable, StoreUnavailable, Deferred,
        Unknown, AlreadyOwned, OfferMissing);

// First thing of every purchase: the loading overlay blocks the screen until the purchase fails or completes.
struct IapBuyButtonClickedEvent {};
// The store has been asked to sell an available product.
struct IapPurchaseInitiatingEvent {};
// Cancelled, declined, deferred, not for sale, refused as owned already or as sold by no offer (then refunded), or not
// granted (then kept for the next game build).
struct IapPurchaseFailed {
  lw::IapProduct IapProduct;
  lw::IapMetaData IapMetaData;
  StorePurchaseFailure PurchaseFailureReason = StorePurchaseFailure::Unknown;
  std::string TransactionId;
};
// Right after an offer's items were granted.
struct IapItemBoughtEvent {
  const IIapOffer* IapOffer = nullptr;
};

LW_ENUM(IapImpressionType, ClickToBuy = 10, Fullscreen = 20, Interstitial = 30);

// An offer has been shown, or its buy button used. ImpressionType is the name of an IapImpressionType.
struct IapImpressionEvent {
  lw::IapProduct IapProduct;
  lw::IapMetaData IapMetaData;
  std::string ImpressionType;
};

// A tap on a first-purchase bonus tag: the panel that explains the bonus.
struct OpenPurchaseBonusInfoPanelEvent {};

// Opens the shop at the section of a category; None opens it at its first shown section.
struct OpenShopCommand {
  lw::ShopCategoryType ShopCategoryType = lw::ShopCategoryType::None;
  int CategoryId = 0;
};

}  // namespace lw
