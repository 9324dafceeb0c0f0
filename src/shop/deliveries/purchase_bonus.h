#pragma once

#include <string>

#include "engine/container/inject.h"
#include "framework/panels/panel_controller.h"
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

// What the first-purchase bonus is (content/views/shop/purchase_bonus_info.xml).
class PurchaseBonusInfoPanelView final : public PanelView {};

// Explains the bonus on OpenPurchaseBonusInfoPanelEvent, which a tap on a bonus tag publishes.
class PurchaseBonusInfoPanelController final : public LegacyLazyPanelController<PurchaseBonusInfoPanelView> {
 public:
  LW_INJECT(PurchaseBonusInfoPanelController(ViewMaker<PurchaseBonusInfoPanelView> createView));
};

}  // namespace lw
