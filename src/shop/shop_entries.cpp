/*
 * Turns a tap on the map's shop building and a press on the HUD's shop button into an
 * OpenShopCommand on the event bus, and then tells the purchase interaction objects about the
 * visit. Neither class touches the shop's panel; IapShopController answers the command. The HUD
 * controller does all its work in its constructor, as subscriptions that end with its disposer.
 */
#include "shop/shop_entries.h"

#include "analytics/purchase_interaction.h"
#include "items/items_interfaces.h"
#include "shop/shop_events.h"
#include "tutorial_flags/tutorial_flags.h"
#include "ui/audio/sound_service.h"

namespace lw {

void ShopBuilding::Attach(const Observable<Unit>& taps, IDisposer& owner) {
  taps.Subscribe(owner, [this] {
    OpenShop();
    SoundService::PlaySfxButtonGeneral();
  });
}

void ShopBuilding::OpenShop() {
  bus_.Publish(OpenShopCommand{ShopCategoryType::None, 0});
  interactions_.StartRecording(InteractionAccessPoint::ShopIsland, {});
}

IapShopButtonController::IapShopButtonController(IapShopButtonView& view, ITutorialModel& tutorial,
                                                 IConsumableNotificationPersistence& markers,
                                                 ShopInteractionModel& interactions) {
  markers.ActiveNotifications().Subscribe(
      Disposer(), [&view, &markers] { view.Notification.SetActive(markers.Contains(ConsumableType::MysteryReward)); });
  Button& button = view.IapShopButton;
  tutorial.CurrentTier().Subscribe(Disposer(),
                                   [&button, &tutorial] { button.GetNode().SetActive(tutorial.ShopUnlocked()); });
  tutorial.ShopTutorialActive().Subscribe(Disposer(), [&view](bool shown) { view.TutorialArrow.SetActive(shown); });
  button.OnClick().Subscribe(Disposer(), [this, &tutorial, &interactions] {
    // During the shop tutorial the shop opens where the tutorial item, an hour of instant cash, lies.
    const bool leading = tutorial.ShopTutorialActive().Value();
    // The flag is read at each press, so the same button leads to InstantCash while the tutorial
    // runs and, with None, to the first shown section otherwise.
    Publish(OpenShopCommand{leading ? ShopCategoryType::InstantCash : ShopCategoryType::None, 0});
    interactions.AccessShop();
  });
}

}  // namespace lw
