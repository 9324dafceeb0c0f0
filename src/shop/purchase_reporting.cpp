/*
 * Connects the shop's events to analytics through five subscriptions made in the constructor; the
 * object itself keeps no state. Purchases, failures, opened offers and segmented impressions go to
 * the analytics service, while the impressions that carry a price go to the data platform's bus. A
 * successful purchase, and a failure other than a cancel, also end the interaction recording.
 */
#include "shop/purchase_reporting.h"

#include "analytics/events/analytics_service.h"
#include "analytics/purchase_interaction.h"
#include "framework/events/event_bus.h"
#include "shop/offer_views/offer_views_events.h"
#include "shop/shop_events.h"

namespace lw {

PurchaseReporting::PurchaseReporting(AnalyticsService& analytics, IAnalyticsBus& dataPlatform,
                                     const SpecialPurchaseEventConfig& specialPurchases,
                                     IPurchaseInteractionTrackingService& interactions, IEventBus& bus,
                                     IDisposer& disposer) {
  // The handlers capture the constructor's reference parameters, so they use the services
  // themselves long after the constructor has returned. Those services must outlive the
  // subscriptions, which are tied to the disposer.
  bus.OnEvent<IapPurchaseCompletedEvent>().Subscribe(disposer, [&](const IapPurchaseCompletedEvent& purchase) {
    // A completion without success reports nothing here and leaves the recording open.
    if (!purchase.Successful) return;
    analytics.ReportPurchase({.Type = purchase.IapProduct.IapType,
                              .ProductId = purchase.IapProduct.Id,
                              .OfferName = purchase.IapMetaData.LocalizedDescription,
                              .StoreId = purchase.IapProduct.StoreId,
                              .LocalPrice = purchase.IapMetaData.LocalizedPrice,
                              .CurrencyCode = purchase.IapMetaData.IsoCurrencyCode,
                              .TransactionId = purchase.TransactionId,
                              .AdditionalEvents = specialPurchases.GetAdditionalEvents(purchase.IapProduct.StoreId)});
    // The recording is closed with the product's id, while the additional events above are looked
    // up by its store id.
    interactions.EndRecording(InteractionExitPoint::Purchase, interactions.DataGenerator().OfferInteractionData(
                                                                  purchase.IapProduct.Id, purchase.TransactionId));
  });
  bus.OnEvent<IapPurchaseFailed>().Subscribe(disposer, [&](const IapPurchaseFailed& failure) {
    const bool cancelled = failure.PurchaseFailureReason == StorePurchaseFailure::UserCancelled;
    // A cancel is reported too, with the flag set; it only skips the end of the recording below.
    analytics.ReportFailedPurchase(cancelled);
    // A player who only closed the store's sheet may still buy: the funnel goes on.
    if (cancelled) return;
    interactions.EndRecording(
        InteractionExitPoint::PurchaseFailed,
        interactions.DataGenerator().OfferPurchaseFailureData(
            failure.IapProduct.Id, EnumName(failure.PurchaseFailureReason), failure.TransactionId));
  });
  bus.OnEvent<OpenFullscreenOfferPanelCommand>().Subscribe(
      disposer, [&analytics] { analytics.Track(AnalyticsEventType::ShopOfferOpened); });
  bus.OnEvent<SegmentedOfferImpressionEvent>().Subscribe(
      disposer, [&analytics](const SegmentedOfferImpressionEvent& impression) {
        AnalyticsContext metadata;
        metadata.Set("consumables", impression.Consumables);
        analytics.Track(AnalyticsEventType::SegmentedOfferImpression, metadata);
      });
  bus.OnEvent<IapImpressionEvent>().Subscribe(disposer, [&](const IapImpressionEvent& impression) {
    // The product type is sent by its name, not its number.
    dataPlatform.Publish(IapImpressionPayload{EnumName(impression.IapProduct.IapType), impression.ImpressionType,
                                              impression.IapProduct.StoreId, impression.IapMetaData.LocalizedPrice,
                                              impression.IapMetaData.IsoCurrencyCode});
  });
}

}  // namespace lw
