#pragma once

#include "engine/container/inject.h"
#include "engine/ui/button.h"
#include "engine/ui/view.h"
#include "framework/lifetime/base_classes.h"
#include "map/view/map_interfaces.h"

namespace lw {

class IConsumableNotificationPersistence;
class IPurchaseInteractionTrackingService;
class ITutorialModel;
class ShopInteractionModel;

// The shop's building on the map opens the shop at its first section.
class ShopBuilding final : public Implements<IMapBuilding> {
 public:
  LW_INJECT(ShopBuilding(IPurchaseInteractionTrackingService& interactions, IEventBus& bus))
      : interactions_(interactions), bus_(bus) {}

  std::string_view NodeName() const override { return "Shop"; }
  void Attach(const Observable<Unit>& taps, IDisposer& owner) override;
  void OpenShop();

 private:
  IPurchaseInteractionTrackingService& interactions_;
  IEventBus& bus_;
};

class IapShopButtonView final : public View {
 public:
  Button& IapShopButton = Child<Button>("IapShopButton");
  Node& Notification = Child("IapShopButton/Notification");
  Node& TutorialArrow = Child("TutorialArrow");
};

// The HUD's shop button, shown once the tutorial has unlocked the shop, with its arrow while the shop tutorial runs.
// Its dot shows while the shop holds new mystery rewards, which closing the shop marks as seen.
class IapShopButtonController final : public AbstractController {
 public:
  LW_INJECT(IapShopButtonController(IapShopButtonView& view, ITutorialModel& tutorial,
                                    IConsumableNotificationPersistence& markers, ShopInteractionModel& interactions));
};

}  // namespace lw
