#include "shop/purchase_reporting.h"

#include "analytics/events/analytics_service.h"
#include "analytics/purchase_interaction.h"
#include "framework/events/event_bus.h"
#include "shop/shop_events.h"

namespace lw {

PurchaseReporting::PurchaseReporting(AnalyticsService& analytics, IAnalyticsBus& dataPlatform,
                                     IPurchaseInteractionTrackingService& interactions, IEventBus& bus,
                                     IDisposer& disposer) {
  bus.OnEvent<IapPurchaseCompletedEvent>().Subscribe(disposer, [&](const IapPurchaseCompletedEvent& purchase) {
    if (!purchase.Successful) return;
    analytics.ReportPurchase({.Type = purchase.IapProduct.IapType,
                              .ProductId = purchase.IapProduct.Id,
                              .OfferName = purchase.IapMetaData.LocalizedDescription,
                              .StoreId = purchase.IapProduct.StoreId,
                              .LocalPrice = purchase.IapMetaData.LocalizedPrice,
                              .CurrencyCode = purchase.IapMetaData.IsoCurrencyCode,
                              .TransactionId = purchase.TransactionId});
    interactions.EndRecording(InteractionExitPoint::Purchase, {});
  });
  bus.OnEvent<IapPurchaseFailed>().Subscribe(disposer, [&](const IapPurchaseFailed& failure) {
    analytics.ReportFailedPurchase(failure.PurchaseFailureReason == StorePurchaseFailure::UserCancelled);
    interactions.EndRecording(InteractionExitPoint::PurchaseFailed, {});
  });
  bus.OnEvent<IapImpressionEvent>().Subscribe(disposer, [&](const IapImpressionEvent& impression) {
    dataPlatform.Publish(IapImpressionPayload{EnumName(impression.IapProduct.IapType), impression.ImpressionType,
                                              impression.IapProduct.StoreId, impression.IapMetaData.LocalizedPrice,
                                              impression.IapMetaData.IsoCurrencyCode});
  });
}

}  // namespace lw
