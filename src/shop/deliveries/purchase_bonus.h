#pragma once

#include <string>

#include "engine/container/inject.h"
#include "shop/shop_interfaces.h"

namespace lw {

class IConsumableItemModelPool;
class IEventBus;
class ITransactionHandlerService;
struct IapSavegame;
struct ShopConfig;

// The boost that a first purchase with money may bring, and the two flags that the offer views read. Nothing grants it
// yet and its promotion is never shown; the grant is here for the day that something does.
class IapPurchaseBonusModel {
 public:
  LW_INJECT(IapPurchaseBonusModel(const ShopConfig& config, IConsumableItemModelPool& items, IapSavegame& record,
                                  ITransactionHandlerService& reports, IEventBus& bus, IDisposer& disposer));

  // Stored in the purchases record.
  ReadOnlyProperty<bool> PurchaseBonusItemReceived() const { return received_; }
  // Always false.
  ReadOnlyProperty<bool> PurchaseBonusPromotionVisible() const { return ReadOnlyProperty<bool>::Constant(false); }

  void GiveBonusItemToPlayer(const IapProduct& product, const std::string& transactionId);
  // For the developer tools.
  void ResetBonus() { received_.Set(false); }

 private:
  const ShopConfig& config_;
  IConsumableItemModelPool& items_;
  ITransactionHandlerService& reports_;
  IEventBus& bus_;
  ReactiveProperty<bool> received_;
};

}  // namespace lw
