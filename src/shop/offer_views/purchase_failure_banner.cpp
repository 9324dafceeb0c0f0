/*
 * Turns each IapPurchaseFailed event on the bus into at most one OpenTextBannerEvent. The
 * constructor subscribes, and Text chooses the wording from the failure's reason and, for an
 * unknown reason, from its transaction id. An empty text is the signal to publish nothing.
 */
#include "shop/offer_views/purchase_failure_banner.h"

#include "framework/events/event_bus.h"
#include "framework/events/ui_events.h"
#include "localization/script_localization.h"
#include "shop/shop_events.h"

namespace lw {

PurchaseFailureBanner::PurchaseFailureBanner(IEventBus& bus, IDisposer& disposer) {
  // The handler captures the bus and not this object, so it needs the bus to live until the
  // disposer ends the subscription.
  bus.OnEvent<IapPurchaseFailed>().Subscribe(disposer, [&bus](const IapPurchaseFailed& failure) {
    std::string text = Text(failure);
    if (!text.empty()) bus.Publish(OpenTextBannerEvent{std::move(text)});
  });
}

std::string PurchaseFailureBanner::Text(const IapPurchaseFailed& failure) {
  switch (failure.PurchaseFailureReason) {
    case StorePurchaseFailure::UserCancelled: return "";
    case StorePurchaseFailure::PaymentDeclined: return ScriptLocalization::PurchaseDeclined();
    case StorePurchaseFailure::Deferred: return ScriptLocalization::PurchasePending();
    case StorePurchaseFailure::StoreUnavailable: return ScriptLocalization::StoreUnavailable();
    case StorePurchaseFailure::ProductUnavailable: return ScriptLocalization::ProductUnavailable();
    case StorePurchaseFailure::AlreadyOwned: return ScriptLocalization::PurchaseAlreadyOwned();
    case StorePurchaseFailure::OfferMissing: return ScriptLocalization::PurchaseOfferGone();
    // Leaves the switch, so that the transaction id below decides between a failed and an
    // undelivered purchase.
    case StorePurchaseFailure::Unknown: break;
  }
  // With a transaction the store took the payment and keeps the purchase until it is granted: buying again would pay
  // twice.
  return failure.TransactionId.empty() ? ScriptLocalization::PurchaseFailed()
                                       : ScriptLocalization::PurchaseNotDelivered();
}

}  // namespace lw
