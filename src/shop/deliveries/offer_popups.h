#pragma once

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/container/inject.h"
#include "engine/ui/image.h"
#include "engine/ui/label.h"
#include "framework/panels/panel_controller.h"
#include "framework/panels/panel_view.h"
#include "shop/shop_interfaces.h"
#include "ui/widgets/vtl_button.h"

namespace lw {

class DailyDeliveryOfferModel;
class HudView;
class IDailyDeliveryInstantBuyControllerFactory;
class IEventBus;
class IIapOfferModelProvider;
class IOfferDataService;
class IOfferImagesService;
class IPanelQueueService;
class IPurchaseInteractionTrackingService;
struct VipDeliveryServices;

// The reminder that a delivery has ended (content/views/shop/delivery_reminder.xml): headline, the offer's character or
// its instant-buy card, a text and the renew button.
class DailyDeliveryReminderPanelView final : public PanelView {
 public:
  void SetTitleText(const std::string& text);
  void SetDescription(const std::string& text) { DescriptionText.SetText(text); }
  void SetRenewButtonText(const std::string& text) { RenewButtonText.SetText(text); }
  // An offer without a picture keeps the template's.
  void SetOfferSprite(const std::string& sprite);
  // True: the card under OfferParent takes the place of the character; false: the reverse.
  void DisplayInstantBuyOffer(bool shown);

  VtlButton& RenewButton = Child<VtlButton>("RenewButton");
  Label& RenewButtonText = Child<Label>("RenewButton/Caption");
  Label& DescriptionText = Child<Label>("Description");
  Image& OfferImage = Child<Image>("OfferImage/Showcase/Picture");
  Node& OfferParent = Child("OfferParent");
};

// When a delivery has paid its last day, offers it again at once, with its instant-buy card: the card's button and
// "Renew" both buy it through the store (a free one is granted on the spot); buying it, or the offer ceasing to be
// sold, closes the popup. The card ends with the popup.
class DailyDeliveryReminderController final : public LegacyLazyPanelController<DailyDeliveryReminderPanelView> {
 public:
  LW_INJECT(DailyDeliveryReminderController(ViewMaker<DailyDeliveryReminderPanelView> createView,
                                            IIapOfferModelProvider& offers, IIapService& store, IIapModel& storeState,
                                            IOfferDataService& offerData, IOfferImagesService& images,
                                            IDailyDeliveryInstantBuyControllerFactory& cards,
                                            const VipDeliveryServices& vip, IPanelQueueService& queue));

 private:
  // The super manager that the offer brings, where it is a VIP delivery.
  std::optional<int> SuperManagerOf(const DailyDeliveryOfferModel& offer) const;
  bool SuperManagerExists(const DailyDeliveryOfferModel& offer) const;
  // Once the rental of a VIP delivery's super manager has ended: through the panel queue, when the offer can be bought
  // again or has super cash waiting.
  void QueueAfterRental(DailyDeliveryOfferModel& offer);
  void Open(DailyDeliveryOfferModel& offer);
  void OnRenewClicked(DailyDeliveryOfferModel& offer);
  void DisplayExpiredOffer(DailyDeliveryOfferModel& offer);
  void OnBackButtonPressed() override;
  void OnPanelClosed() override;

  IIapService& store_;
  IIapModel& storeState_;
  IOfferDataService& offerData_;
  IOfferImagesService& images_;
  IDailyDeliveryInstantBuyControllerFactory& cards_;
  const VipDeliveryServices& vip_;
  IPanelQueueService& queue_;
  DailyDeliveryOfferModel* shown_ = nullptr;
  CompositeDisposable showing_;
  SerialDisposable queued_;
};

// What the HUD bubble of the deliveries stands for: of the deliveries that can be collected now, the one with the
// largest offer id; none when nothing can be collected.
class DailyDeliveryBubbleModel {
 public:
  DailyDeliveryBubbleModel(std::vector<DailyDeliveryOfferModel*> offers, IPurchaseInteractionTrackingService& tracking,
                           IEventBus& bus, IDisposer& disposer);

  ReadOnlyProperty<bool> BubbleVisible() const { return bubbleVisible_; }
  ReadOnlyProperty<DailyDeliveryOfferModel*> CollectibleDeliveryOfferModel() const { return collectible_; }
  // Opens the shop at the daily deliveries, where the collection happens.
  void OnBubbleClicked();

 private:
  IPurchaseInteractionTrackingService& tracking_;
  IEventBus& bus_;
  ReadOnlyProperty<DailyDeliveryOfferModel*> collectible_;
  ReadOnlyProperty<bool> bubbleVisible_;
};

// The HUD bubble of the deliveries (content/views/shop/category_bubble.xml, without its countdown): shown while one
// can be collected, with the bubble picture of the delivery that the model chose; a tap opens the shop at the daily
// deliveries. A game without delivery offers has no bubble.
class DailyDeliveryBubbleController final : public AbstractController {
 public:
  LW_INJECT(DailyDeliveryBubbleController(HudView& hud, IIapOfferModelProvider& offers, IOfferImagesService& images,
                                          IPurchaseInteractionTrackingService& tracking));

 private:
  std::unique_ptr<DailyDeliveryBubbleModel> model_;
};

}  // namespace lw
