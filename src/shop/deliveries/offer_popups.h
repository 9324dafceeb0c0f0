#pragma once

#include <memory>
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
class IEventBus;
class IIapOfferModelProvider;
class IOfferDataService;
class IOfferImagesService;
class IPurchaseInteractionTrackingService;

// A popup of one offer (content/views/shop/offer_popup.xml): headline, picture, text and one button.
class OfferPopupView final : public PanelView {
 public:
  VtlButton& BuyButton = Child<VtlButton>("BuyButton");
  Label& Caption = Child<Label>("BuyButton/Caption");
  Label& Description = Child<Label>("Description");
  Image& Picture = Child<Image>("Showcase/Picture");

  void Show(const std::string& title, const std::string& picture, const std::string& description,
            const std::string& caption);
};

// When a delivery has paid its last day, offers it again at once, with the offer's picture: "Renew" buys it through
// the store (a free one is granted on the spot); buying it, or the offer ceasing to be sold, closes the popup.
class DailyDeliveryReminderController final : public LegacyLazyPanelController<OfferPopupView> {
 public:
  LW_INJECT(DailyDeliveryReminderController(ViewMaker<OfferPopupView> createView, IIapOfferModelProvider& offers,
                                            IIapService& store, IIapModel& storeState, IOfferDataService& offerData,
                                            IOfferImagesService& images));

 private:
  void Open(DailyDeliveryOfferModel& offer);
  void OnRenewClicked(DailyDeliveryOfferModel& offer);
  void OnBackButtonPressed() override;

  IIapService& store_;
  IIapModel& storeState_;
  IOfferDataService& offerData_;
  IOfferImagesService& images_;
  DailyDeliveryOfferModel* shown_ = nullptr;
  CompositeDisposable showing_;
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
