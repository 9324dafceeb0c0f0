#pragma once

#include "domain/cash_type.h"
#include "engine/container/inject.h"
#include "framework/panels/panel_controller.h"
#include "framework/views/view_pool.h"
#include "items/items_interfaces.h"
#include "ui/widgets/vtl_button.h"

namespace lw {

class ITutorialModel;

class InstantCashShopItemModel;
class ShopItemView;
struct InventoryConfig;

// An instant cash tile. In the shop it shows the price and buys after the confirmation; in the inventory it shows
// "2 left" and asks whether to use one.
class InstantCashShopItemController {
 public:
  InstantCashShopItemController(ShopItemView& tile, InstantCashShopItemModel& entry, ConfirmType mode,
                                CashType cashType, IConsumableNotificationPersistence* inventoryMarkers,
                                IDisposer& disposer);
};

// The tiles of instant cash, for the shop (the item shop's entries, shortest first, the shop tutorial's with its arrow
// while that runs) and for the inventory.
class ItemShopTileFactory final : public Implements<IItemShopTileFactory> {
 public:
  LW_INJECT(ItemShopTileFactory(IConsumableItemModelPool& items, IViewPool<ShopItemView>& tiles,
                                IConsumableSpriteService& sprites, IConsumableNotificationPersistence& markers,
                                const InventoryConfig& config, ITutorialModel& tutorial, CashType cashType));

  void CreateInstantCashItemPackages(Node& parent, IDisposer& disposer) override;
  // A stored instant cash item's tile in the inventory.
  ShopItemView& CreateInventoryTile(InstantCashShopItemModel& entry, Node& parent, IDisposer& disposer);

 private:
  ShopItemView& SpawnTile(IConsumableItem& entry, Node& parent, IDisposer& disposer);

  const IConsumableItemModelPool& items_;
  IViewPool<ShopItemView>& tiles_;
  const IConsumableSpriteService& sprites_;
  IConsumableNotificationPersistence& markers_;
  const InventoryConfig& config_;
  ITutorialModel& tutorial_;
  CashType cashType_;
};

class ItemShopConfirmPanelView final : public PanelView {
 public:
  VtlButton& ConfirmButton = Child<VtlButton>("ConfirmButton");

  void Show(const std::string& iconImage, const std::string& description, ConfirmType type);
};

// Uses one stored instant cash item: the popup first, then the count goes down and the open mine is paid.
class InstantCashShopItemUseConfirmPanelController final : public LegacyLazyPanelController<ItemShopConfirmPanelView> {
 public:
  LW_INJECT(InstantCashShopItemUseConfirmPanelController(ViewMaker<ItemShopConfirmPanelView> createView));

 private:
  void InitializeView() override;
  void OnConfirmButtonClicked();

  IConsumableItem* entry_ = nullptr;
};

}  // namespace lw
