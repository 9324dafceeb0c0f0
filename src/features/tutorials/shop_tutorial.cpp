/*
 * Runs two hints in sequence, the first for buying an item in the shop and the second for using
 * one from the inventory. Purchase events set a stored flag that turns the first hint off, and
 * that change from on to off is what starts the second, provided the inventory item is held and
 * has not been used since construction.
 */
#include "features/tutorials/shop_tutorial.h"

#include <algorithm>

#include "features/tutorials/tutorial_config.h"
#include "framework/events/event_bus.h"
#include "items/items_events.h"
#include "items/items_interfaces.h"
#include "tutorial_flags/tutorial_flags.h"
#include "tutorial_flags/tutorial_persistence.h"

namespace lw {

ShopTutorialModel::ShopTutorialModel(const TutorialConfig& config, MineTutorialPersistence& flags,
                                     ITutorialModel& tutorial, IConsumableItemModelPool& items, IEventBus& bus,
                                     IDisposer& disposer) {
  // If the pool has no such item, itemHeld_ is constantly false and the inventory hint cannot
  // show.
  const IConsumableItem* held = items.GetConsumableItem(config.TutorialInventoryItemId);
  itemHeld_ =
      held ? held->Consumable().StoredAmount().Select([](int count) { return count > 0; }).ToReadOnlyProperty(disposer)
           : ReadOnlyProperty<bool>::Constant(false);
  const auto bought = [&flags, &bus] {
    // The flag is set before the event goes out, so that listeners who refresh the shop read the
    // new state.
    flags.TutorialShopItemBought.Set(true);
    bus.Publish<UpdateItemShopEvent>();
  };
  const int shopItem = config.TutorialShopItemId;
  bus.OnEvent<ShopItemBoughtEvent>().Subscribe(disposer, [=](const ShopItemBoughtEvent& event) {
    if (event.ItemId == shopItem) bought();
  });
  bus.OnEvent<InstantCashShopItemBoughtEvent>().Subscribe(disposer, [=](const InstantCashShopItemBoughtEvent& event) {
    if (event.ConsumableItem && event.ConsumableItem->Id() == shopItem) bought();
  });
  // The tier's value is ignored; it serves as a trigger, because ShouldShowIapTutorial is a plain
  // call that cannot announce a change itself.
  shopTutorialActive_ =
      CombineLatest(flags.TutorialShopItemBought, tutorial.CurrentTier(), [&tutorial](bool done, int) {
        return !done && tutorial.ShouldShowIapTutorial();
      }).ToReadOnlyProperty(disposer);

  const int inventoryItem = config.TutorialInventoryItemId;
  bus.OnEvent<BoostShopItemUsedEvent>().Subscribe(disposer, [this, inventoryItem](const BoostShopItemUsedEvent& use) {
    if (use.ConsumableItem && use.ConsumableItem->Id() == inventoryItem) boostUsed_.Set(true);
  });
  // Just done: the shop tutorial has turned off, or was off at the start with the item already held.
  const Observable<bool> justDone =
      shopTutorialActive_.StartWith(itemHeld_.Value()).Pairwise().Select([](const Change<bool>& change) {
        // StartWith gives the first value an invented predecessor: an item held and the shop hint
        // off make the pair true, false, which counts as done, while no item held makes false,
        // false, which does not.
        return change.Previous && !change.Current;
      });
  inventoryTutorialActive_ = CombineLatest(justDone, boostUsed_, itemHeld_, [](bool done, bool used, bool held) {
                               return done && !used && held;
                             }).ToReadOnlyProperty(disposer);
}

}  // namespace lw
