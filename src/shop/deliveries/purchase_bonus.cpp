/*
 * Grants one bonus item, reports it to analytics and remembers in the purchases record that it was
 * given; a separate controller opens the explaining panel on its event. received_ is the live
 * flag, started from the record and written back to it on change.
 */
#include "shop/deliveries/purchase_bonus.h"

#include <cstdlib>

#include "analytics/analytics_context.h"
#include "analytics/transactions.h"
#include "framework/events/event_bus.h"
#include "items/items_events.h"
#include "savegame/model/offer_records.h"
#include "shop/shop_config.h"
#include "shop/shop_events.h"

namespace lw {

IapPurchaseBonusModel::IapPurchaseBonusModel(const ShopConfig& config, IConsumableItemModelPool& items,
                                             IapSavegame& record, ITransactionHandlerService& reports, IEventBus& bus,
                                             IDisposer& disposer)
    : config_(config), items_(items), reports_(reports), bus_(bus), received_(record.PurchaseBonusItemReceived) {
  received_.Subscribe(disposer, [&record](bool received) { record.PurchaseBonusItemReceived = received; });
}

void IapPurchaseBonusModel::GiveBonusItemToPlayer(const IapProduct& product, const std::string& transactionId) {
  // If the configured item does not exist, nothing is granted or reported and the flag keeps its
  // value.
  IConsumableItem* item = items_.GetConsumableItem(config_.PurchaseBonusItemId);
  if (!item) return;
  item->Consumable().Receive(ConsumableContext::FirstPurchaseBonus);
  reports_.OnTransactionBatch(TransactionSource::ReceiveFirstPurchaseBonus, {},
                              {{.Amount = 1, .Type = item->Consumable().Name()}},
                              AnalyticsContextGenerator::Iap(std::abs(product.Id), product.StoreId, transactionId));
  // Set after the item has been received, so that views told by the event below already read the
  // new flag.
  received_.Set(true);
  bus_.Publish<UpdateItemShopEvent>();
}

PurchaseBonusInfoPanelController::PurchaseBonusInfoPanelController(ViewMaker<PurchaseBonusInfoPanelView> createView)
    : LegacyLazyPanelController(std::move(createView)) {
  Subscribe<OpenPurchaseBonusInfoPanelEvent>([this] { OpenPanel(); });
}

}  // namespace lw
