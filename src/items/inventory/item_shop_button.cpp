/*
 * Wires the HUD's item button once, in the constructor: the tutorial state switches the arrow, the
 * markers switch the dot, and a tap goes out as an event.
 */
#include "items/inventory/item_shop_button.h"

#include "items/items_events.h"
#include "tutorial_flags/tutorial_flags.h"

namespace lw {

ItemShopButtonController::ItemShopButtonController(ItemShopButtonView& view,
                                                   IConsumableNotificationPersistence& markers,
                                                   ITutorialModel& tutorial) {
  tutorial.InventoryTutorialActive().Subscribe(Disposer(),
                                               [&view](bool shown) { view.TutorialArrow.SetActive(shown); });
  view.Button.OnClick().Subscribe(Disposer(), [] { Publish<OpenItemShopButtonClickedEvent>(); });
  // Both kinds are checked again at each change, so clearing one leaves the dot on while the other
  // remains.
  markers.ActiveNotifications().Subscribe(Disposer(), [&view, &markers] {
    view.Notification.SetActive(markers.Contains(ConsumableType::Boost) ||
                                markers.Contains(ConsumableType::InstantCash));
  });
}

}  // namespace lw
