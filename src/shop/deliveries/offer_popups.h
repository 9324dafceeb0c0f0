#pragma once

#include <string>

#include "engine/container/inject.h"
#include "engine/ui/image.h"
#include "engine/ui/label.h"
#include "framework/panels/panel_controller.h"
#include "framework/panels/panel_view.h"
#include "shop/shop_interfaces.h"
#include "ui/widgets/vtl_button.h"

namespace lw {

class DailyDeliveryOfferModel;
class HudBubble;
class HudView;
class IIapOfferModelProvider;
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

// When a delivery has paid its last day, offers it again at once: "Renew" buys it through the store; buying it, or the
// offer ceasing to be sold, closes the popup.
class DailyDeliveryReminderController final : public LegacyLazyPanelController<OfferPopupView> {
 public:
  LW_INJECT(DailyDeliveryReminderController(ViewMaker<OfferPopupView> createView, IIapOfferModelProvider& offers,
                                            IIapService& store, IIapModel& storeState));

 private:
  void Open(DailyDeliveryOfferModel& offer);
  void OnBackButtonPressed() override;

  IIapService& store_;
  IIapModel& storeState_;
  DailyDeliveryOfferModel* shown_ = nullptr;
  CompositeDisposable showing_;
};

// The HUD bubble of the deliveries: shown while one can be collected, the largest offer id first; a tap opens the shop
// at the daily deliveries.
class DailyDeliveryBubbleController final : public AbstractController {
 public:
  LW_INJECT(DailyDeliveryBubbleController(HudView& hud, IIapOfferModelProvider& offers,
                                          IPurchaseInteractionTrackingService& tracking));
};

}  // namespace lw
