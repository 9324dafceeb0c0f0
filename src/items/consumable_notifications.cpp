/*
 * Keeps the new-item markers in two places, the savegame record and an observable property, which
 * change together through `Store`. A separate pass, run by its constructor, cleans the stored item
 * counts. Both check ids against the item table.
 */
#include "items/consumable_notifications.h"

#include <algorithm>
#include <set>

#include "savegame/model/player_records.h"
#include "savegame/model/stored_value_repair.h"
#include "utility/logging/logger.h"

namespace lw {

ConsumableNotificationPersistence::ConsumableNotificationPersistence(InventorySavegame& inventory, IItemShopData& items,
                                                                     ILogger& logger)
    : stored_(inventory.ConsumableInventory.ConsumableNotifications), items_(items) {
  std::vector<int> kept;
  for (const int id : stored_) {
    if (!items.Contains(id)) {
      logger.Warning("Dropped the new-item marker of {0}, which is no item", id);
    } else if (std::ranges::count(kept, id) > 0) {
      logger.Warning("Dropped a second new-item marker of {0}", id);
    } else {
      kept.push_back(id);
    }
  }
  // Writes the filtered list back to the record as well: 5, 5, 9 becomes 5 if the table lacks 9.
  Store(std::move(kept));
}

void ConsumableNotificationPersistence::AddNotificationForId(int id) {
  items_.GetConsumableType(id);  // throws for an id that the table lacks, before anything changes
  // Returning early keeps ids unique and leaves the property unset when nothing changes.
  if (Contains(id)) return;
  std::vector<int> ids = ids_.Value();
  ids.push_back(id);
  Store(std::move(ids));
}

void ConsumableNotificationPersistence::DismissNotificationForId(int id) {
  if (!Contains(id)) return;
  std::vector<int> ids = ids_.Value();
  std::erase(ids, id);
  Store(std::move(ids));
}

void ConsumableNotificationPersistence::DismissAllNotificationsForType(ConsumableType type) {
  std::vector<int> ids = ids_.Value();
  // The type lookup throws for unknown ids, but the constructor and `AddNotificationForId` let
  // none into the list.
  std::erase_if(ids, [&](int id) { return items_.GetConsumableType(id) == type; });
  Store(std::move(ids));
}

bool ConsumableNotificationPersistence::Contains(int id) const {
  return std::ranges::count(ids_.Value(), id) > 0;
}

bool ConsumableNotificationPersistence::Contains(ConsumableType type) const {
  return std::ranges::any_of(ids_.Value(), [&](int id) { return items_.GetConsumableType(id) == type; });
}

void ConsumableNotificationPersistence::Store(std::vector<int> ids) {
  // The record comes first, so whoever reacts to the property finds it up to date. It takes a copy
  // because the next line moves the list away.
  stored_ = ids;
  ids_.Set(std::move(ids));
}

ConsumableInventorySanitizer::ConsumableInventorySanitizer(InventorySavegame& inventory, IItemShopData& items,
                                                           ILogger& logger) {
  std::set<int> seen;
  auto& entries = inventory.ConsumableInventory.Consumables;
  LinesOfMany unknown(logger, "stored items of no item were dropped");
  LinesOfMany repeated(logger, "second stored counts of an item were dropped");
  LinesOfMany negative(logger, "stored counts below none were dropped");
  // Answering true drops the entry. The `First` checks decide only whether it gets a warning line
  // of its own.
  std::erase_if(entries, [&](const std::shared_ptr<ConsumableSavegame>& entry) {
    if (!items.Contains(entry->Id)) {
      if (unknown.First())
        logger.Warning("Dropped {0} stored items of {1}, which is no item", entry->Amount, entry->Id);
    } else if (!seen.insert(entry->Id).second) {
      if (repeated.First()) logger.Warning("Dropped a second stored count of item {0}", entry->Id);
    } else if (entry->Amount < 0) {
      if (negative.First()) logger.Warning("Dropped a stored count of {0} of item {1}", entry->Amount, entry->Id);
    } else {
      // A count of 0 is kept.
      return false;
    }
    return true;
  });
}

}  // namespace lw
