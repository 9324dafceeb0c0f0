#include "shop/deliveries/offer_popups.h"

#include <algorithm>
#include <cstdlib>
#include <vector>

#include "analytics/purchase_interaction.h"
#include "engine/assets/sprite.h"
#include "engine/ui/view.h"
#include "localization/script_localization.h"
#include "shop/deliveries/daily_delivery_offer.h"
#include "shop/shop_events.h"
#include "ui/hud/hud_view.h"

namespace lw {

void OfferPopupView::Show(const std::string& title, const std::string& picture, const std::string& description,
                          const std::string& caption) {
  if (Label* headline = Headline()) headline->SetText(title);
  Picture.SetSprite(Sprite::Named(picture));
  Description.SetText(description);
  Caption.SetText(caption);
}

DailyDeliveryReminderController::DailyDeliveryReminderController(ViewMaker<OfferPopupView> createView,
                                                                 IIapOfferModelProvider& offers, IIapService& store,
                                                                 IIapModel& storeState)
    : LegacyLazyPanelController(std::move(createView)), store_(store), storeState_(storeState) {
  Disposer().Add(Disposable::Of(showing_));
  for (IIapOffer* each : offers.IapOffers()) {
    auto* offer = dynamic_cast<DailyDeliveryOfferModel*>(each);
    if (!offer) continue;
    // The last day has just been collected: the super cash still to come went from some to none.
    offer->InspectedDelivery().TotalRemainingSuperCash().Pairwise().Subscribe(
        Disposer(), [this, offer](const Change<double>& change) {
          if (change.Previous > 0 && change.Current <= 0 && offer->IsPurchasable().Value()) Open(*offer);
        });
  }
}

void DailyDeliveryReminderController::Open(DailyDeliveryOfferModel& offer) {
  OfferPopupView& view = Panel();
  showing_.Clear();
  shown_ = &offer;
  view.Show(ScriptLocalization::Get("DailyDeliveryExpiredHeader"), "shop/delivery_crate",
            ScriptLocalization::Get("DailyDeliveryExpiredBody"), ScriptLocalization::Get("RenewButton"));
  offer.TrackOfferDisplayed();
  const auto close = [&view] {
    if (view.Visible()) view.ClosePanelWithAnimation();
  };
  // The player's close ends the reminder's funnel; closing by itself does not.
  if (Button* closeButton = view.CloseButton()) {
    closeButton->OnClick().Subscribe(showing_, [&offer] { offer.TrackReminderDismissed(); });
  }
  offer.HasCashToCollect().IfTrue().Subscribe(showing_, close);
  offer.Enabled().IfFalse().Subscribe(showing_, close);
  view.BuyButton.OnClick().First().Subscribe(showing_, [this, &offer] {
    store_.PurchaseProduct(offer);
    Publish(
        IapImpressionEvent{offer.Product(), storeState_.GetMetaData(offer), EnumName(IapImpressionType::ClickToBuy)});
  });
  OpenPanel();
}

void DailyDeliveryReminderController::OnBackButtonPressed() {
  if (shown_) shown_->TrackReminderDismissed();
  LegacyLazyPanelController::OnBackButtonPressed();
}

DailyDeliveryBubbleController::DailyDeliveryBubbleController(HudView& hud, IIapOfferModelProvider& offers,
                                                             IPurchaseInteractionTrackingService& tracking) {
  std::vector<DailyDeliveryOfferModel*> deliveries;
  for (IIapOffer* each : offers.IapOffers()) {
    if (auto* offer = dynamic_cast<DailyDeliveryOfferModel*>(each)) deliveries.push_back(offer);
  }
  if (deliveries.empty()) return;
  std::ranges::stable_sort(deliveries, std::ranges::greater{},
                           [](const DailyDeliveryOfferModel* offer) { return std::abs(offer->Id()); });
  auto& bubble = Instantiate<HudBubble>("hud/bubble", hud.HudBubblesLayoutGroup);
  bubble.GetNode().DestroyWith(Disposer());
  bubble.SetButtonImage(Sprite::Named("shop/delivery_crate"));
  std::vector<Observable<bool>> collectable;
  for (DailyDeliveryOfferModel* offer : deliveries) collectable.push_back(offer->InspectedDelivery().CanCollect());
  CombineLatest(collectable).Subscribe(Disposer(), [&bubble](const std::vector<bool>& each) {
    bubble.SetVisible(std::ranges::find(each, true) != each.end());
  });
  bubble.Button().OnClick().Subscribe(Disposer(), [this, &tracking] {
    tracking.StartRecording(InteractionAccessPoint::BubbleDailyDelivery,
                            {{"ShopCategory", EnumName(ShopCategoryType::DailyDelivery)}});
    Publish(OpenShopCommand{ShopCategoryType::DailyDelivery});
  });
}

}  // namespace lw
