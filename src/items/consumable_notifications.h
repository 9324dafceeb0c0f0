#pragma once

#include <vector>

#include "engine/container/inject.h"
#include "items/items_interfaces.h"

namespace lw {

class ILogger;
struct InventorySavegame;

// Built with the savegame level, from its record; every change goes into the record at once. Ids that the item table
// does not know are refused: a stored one is dropped with a warning, as is a second marker of the same id.
class ConsumableNotificationPersistence final : public Implements<IConsumableNotificationPersistence> {
 public:
  LW_INJECT(ConsumableNotificationPersistence(InventorySavegame& inventory, IItemShopData& items, ILogger& logger));

  ReadOnlyProperty<std::vector<int>> ActiveNotifications() const override { return ids_; }
  void AddNotificationForId(int id) override;
  void DismissNotificationForId(int id) override;
  void DismissAllNotificationsForType(ConsumableType type) override;
  bool Contains(int id) const override;
  bool Contains(ConsumableType type) const override;

 private:
  void Store(std::vector<int> ids);

  std::vector<int>& stored_;
  const IItemShopData& items_;
  ReactiveProperty<std::vector<int>> ids_;
};

// Brings the stored counts in line with the item table when the savegame level is built: an entry of an id that the
// table lacks, a second entry of an id, and a count below 0 are dropped, each with a warning. The items read the first
// entry of their id, so what they count stays as it was.
class ConsumableInventorySanitizer {
 public:
  LW_INJECT(ConsumableInventorySanitizer(InventorySavegame& inventory, IItemShopData& items, ILogger& logger));
};

}  // namespace lw
