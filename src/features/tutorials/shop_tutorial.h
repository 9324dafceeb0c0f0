#pragma once

#include "engine/container/inject.h"
#include "engine/reactive/property.h"

namespace lw {

class IConsumableItemModelPool;
class IEventBus;
class ITutorialModel;
struct MineTutorialPersistence;
struct TutorialConfig;

// Leads a new player in the first mine, once the shop is unlocked, to buy the tutorial item of the shop, and then to
// use the tutorial item of the inventory. The purchase is stored for the mine; the use is not, so a game that starts
// with the item still in the inventory points at it again.
class ShopTutorialModel final {
 public:
  LW_INJECT(ShopTutorialModel(const TutorialConfig& config, MineTutorialPersistence& flags, ITutorialModel& tutorial,
                              IConsumableItemModelPool& items, IEventBus& bus, IDisposer& disposer));

  ReadOnlyProperty<bool> ShopTutorialActive() const { return shopTutorialActive_; }
  // Only while the inventory holds the item: an arrow points at something that is there.
  ReadOnlyProperty<bool> InventoryTutorialActive() const { return inventoryTutorialActive_; }

 private:
  ReadOnlyProperty<bool> shopTutorialActive_;
  ReactiveProperty<bool> boostUsed_{false};
  ReadOnlyProperty<bool> itemHeld_;
  ReadOnlyProperty<bool> inventoryTutorialActive_;
};

}  // namespace lw
