#include "items/inventory/item_shop_button.h"

#include "items/items_events.h"

namespace lw {

ItemShopButtonController::ItemShopButtonController(ItemShopButtonView& view,
                                                   IConsumableNotificationPersistence& markers) {
  view.Button.OnClick().Subscribe(Disposer(), [] { Publish<OpenItemShopButtonClickedEvent>(); });
  markers.ActiveNotifications().Subscribe(Disposer(), [&view, &markers] {
    view.Notification.SetActive(markers.Contains(ConsumableType::Boost) ||
                                markers.Contains(ConsumableType::InstantCash));
  });
}

}  // namespace lw
