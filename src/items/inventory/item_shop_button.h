#pragma once

#include "engine/container/inject.h"
#include "framework/lifetime/base_classes.h"
#include "items/items_interfaces.h"
#include "ui/widgets/vtl_button.h"

namespace lw {

class ITutorialModel;

class ItemShopButtonView final : public View {
 public:
  VtlButton& Button = Child<VtlButton>("Button");
  Node& Notification = Child("Notification");
  Node& TutorialArrow = Child("TutorialArrow");
};

// The HUD's way to the inventory. Its dot shows while a stored boost or instant cash item is new, its arrow while the
// inventory tutorial runs.
class ItemShopButtonController final : public AbstractController {
 public:
  LW_INJECT(ItemShopButtonController(ItemShopButtonView& view, IConsumableNotificationPersistence& markers,
                                     ITutorialModel& tutorial));
};

}  // namespace lw
