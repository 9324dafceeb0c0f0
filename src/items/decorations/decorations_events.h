#pragma once

namespace lw {

class IConsumableItem;

// Opens the decoration panel.
struct OpenDecorationsInventoryPanelCommand {};

// A decoration was bought with super cash in the decoration panel.
struct WarehouseDecorationShopItemBoughtEvent {
  IConsumableItem* ConsumableItem = nullptr;
};

}  // namespace lw
