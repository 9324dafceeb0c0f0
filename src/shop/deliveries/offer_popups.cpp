/*
 * Reminds the player of a delivery that has run out, and shows a HUD bubble while one can be
 * collected. The reminder controller watches the delivery offers: collecting the last day opens
 * the panel directly, while the end of a super manager's rental goes through the panel queue
 * first. Both ways end in Open, which binds one offer to the panel and keeps its subscriptions in
 * showing_ until the panel closes. queued_ holds at most one waiting reminder. The bubble's model
 * reduces the collect flags of all deliveries to one chosen offer or null, and its controller
 * draws that choice.
 */
#include "shop/deliveries/offer_popups.h"

#include <algorithm>
#include <cstdlib>
#include <vector>

#include "analytics/purchase_interaction.h"
#include "engine/assets/sprite.h"
#include "engine/ui/view.h"
#include "items/consumables/consumables.h"
#include "localization/script_localization.h"
#include "shop/deliveries/daily_delivery_offer.h"
#include "shop/deliveries/delivery_tile.h"
#include "shop/offer_views/offer_views_events.h"
#include "shop/offer_views/offer_views_interfaces.h"
#include "shop/offers/offers_interfaces.h"
#include "shop/shop_events.h"
#include "ui/hud/hud_view.h"
#include "ui/panels/panel_queue_service.h"

namespace lw {

// A panel without a headline label drops the text.
void DailyDeliveryReminderPanelView::SetTitleText(const std::string& text) {
  if (Label* headline = Headline()) headline->SetText(text);
}

void DailyDeliveryReminderPanelView::SetOfferSprite(const std::string& sprite) {
  if (!sprite.empty()) OfferImage.SetSprite(Sprite::Named(sprite));
}

void DailyDeliveryReminderPanelView::DisplayInstantBuyOffer(bool shown) {
  // Switches the whole "OfferImage" node, the ancestor of the picture in the OfferImage field, so
  // that everything around the picture goes with it.
  Child("OfferImage").SetActive(!shown);
  OfferParent.SetActive(shown);
}

DailyDeliveryReminderController::DailyDeliveryReminderController(
    ViewMaker<DailyDeliveryReminderPanelView> createView, IIapOfferModelProvider& offers, IIapService& store,
    IIapModel& storeState, IOfferDataService& offerData, IOfferImagesService& images,
    IDailyDeliveryInstantBuyControllerFactory& cards, const VipDeliveryServices& vip, IPanelQueueService& queue)
    : LegacyLazyPanelController(std::move(createView)),
      store_(store),
      storeState_(storeState),
      offerData_(offerData),
      images_(images),
      cards_(cards),
      vip_(vip),
      queue_(queue) {
  // Both are emptied and refilled for each reminder; handing them to the controller's disposer
  // ends whatever they still hold when the controller goes.
  Disposer().Add(Disposable::Of(showing_));
  Disposer().Add(Disposable::Of(queued_));
  for (IIapOffer* each : offers.IapOffers()) {
    auto* offer = dynamic_cast<DailyDeliveryOfferModel*>(each);
    // Offers of other kinds have no days to run out.
    if (!offer) continue;
    // The last day has just been collected: the super cash still to come went from some to none. A VIP delivery whose
    // super manager still works reminds when the rental ends instead.
    offer->InspectedDelivery().TotalRemainingSuperCash().Pairwise().Subscribe(
        Disposer(), [this, offer](const Change<double>& change) {
          // Pairwise compares neighbouring values, so only the drop itself counts: 500 to 0 opens
          // the popup, while a game that starts at 0 does not. An offer that is not purchasable at
          // that moment gets no reminder from here.
          if (change.Previous > 0 && change.Current <= 0 && offer->IsPurchasable().Value() &&
              !SuperManagerExists(*offer))
            Open(*offer);
        });
    if (const std::optional<int> superManager = SuperManagerOf(*offer)) {
      // The event carries the id of any super manager whose rental ended, so each offer filters
      // for its own. The id is captured by value because superManager ends with this loop step.
      vip_.SuperManagers.RentalEnded()
          .Where([id = *superManager](int ended) { return ended == id; })
          .Subscribe(Disposer(), [this, offer] { QueueAfterRental(*offer); });
    }
  }
}

// The first package that grants a super manager decides; nullopt means that the offer is not a VIP
// delivery.
std::optional<int> DailyDeliveryReminderController::SuperManagerOf(const DailyDeliveryOfferModel& offer) const {
  for (const ConsumablePackage& package : offer.Contents()) {
    if (const std::optional<int> superManager = vip_.SuperManagers.GrantedBy(package.Consumable)) return superManager;
  }
  return std::nullopt;
}

bool DailyDeliveryReminderController::SuperManagerExists(const DailyDeliveryOfferModel& offer) const {
  const std::optional<int> id = SuperManagerOf(offer);
  // False as well for an offer that brings no super manager, so ordinary deliveries pass the check
  // in the constructor.
  return id && vip_.SuperManagers.Owns(*id);
}

// With super cash still to come the reminder may come at once; otherwise once the delivery is for sale again. Another
// reminder waiting is dropped, and super cash arriving to be collected cancels this one.
void DailyDeliveryReminderController::QueueAfterRental(DailyDeliveryOfferModel& offer) {
  queued_.Clear();
  // Everything below subscribes into this one group, so clearing queued_ cancels the wait for the
  // sale, the place in the panel queue and the watch on the cash together.
  auto& waiting = Make<CompositeDisposable>(queued_);
  // Chosen once, when the rental ends: with 0 still to come it waits for IsPurchasable, with 300
  // still to come it passes straight on to the panel queue.
  const Observable<bool> canOpen = offer.InspectedDelivery().TotalRemainingSuperCash().Value() <= 0
                                       ? Observable<bool>(offer.IsPurchasable())
                                       : Observable<bool>::Return(true);
  // First lets a single true through, so an offer that goes on and off sale does not ask the queue
  // twice.
  canOpen.IfTrue().First().Subscribe(waiting, [this, &offer, &waiting] {
    queue_.OnPanelOpenOpportunity(PanelQueuePriority::DailyDeliveryReminder, 0)
        .First()
        .Subscribe(waiting, [this, &offer] {
          queued_.Clear();
          Open(offer);
        });
  });
  // Only a change from false to true cancels. Cash that was already waiting when the rental ended
  // leaves the reminder in place, and the popup then shows its "waiting" texts.
  offer.HasCashToCollect().Pairwise().Subscribe(waiting, [this](const Change<bool>& change) {
    if (!change.Previous && change.Current) queued_.Clear();
  });
}

void DailyDeliveryReminderController::Open(DailyDeliveryOfferModel& offer) {
  DailyDeliveryReminderPanelView& view = Panel();
  // The same view serves every offer. Without this, handlers of an earlier offer would stay on the
  // buttons and one tap would act for both.
  showing_.Clear();
  shown_ = &offer;
  // The offer can change after the panel has gone, so only a visible panel is closed.
  const auto close = [&view] {
    if (view.Visible()) view.ClosePanelWithAnimation();
  };
  // The player's close ends the reminder's funnel; closing by itself does not.
  if (Button* closeButton = view.CloseButton()) {
    closeButton->OnClick().Subscribe(showing_, [&offer] { offer.TrackReminderDismissed(); });
  }
  // These close the popup once the delivery is bought again or leaves the shop. They are left out
  // when cash is already waiting, since that cash is then the very reason for the popup.
  if (!offer.HasCashToCollect().Value()) {
    offer.HasCashToCollect().IfTrue().Subscribe(showing_, close);
    offer.Enabled().IfFalse().Subscribe(showing_, close);
  }
  // A purchase that failed or was cancelled leaves the popup open, to be tried again.
  view.RenewButton.OnClick().Subscribe(showing_, [this, &offer] { OnRenewClicked(offer); });
  // Until the store is initialised the popup still opens, but no impression is reported.
  if (storeState_.IsInitialized().Value()) {
    Publish(
        IapImpressionEvent{offer.Product(), storeState_.GetMetaData(offer), EnumName(IapImpressionType::Interstitial)});
  }
  // Must follow showing_.Clear(), because the instant-buy card is created into showing_, and comes
  // before OpenPanel so that the panel opens already filled.
  DisplayExpiredOffer(offer);
  offer.TrackOfferDisplayed();
  OpenPanel();
}

// With nothing to collect the card sells the delivery again; a VIP delivery whose super manager left while super cash
// still waits leads to the shop instead.
void DailyDeliveryReminderController::DisplayExpiredOffer(DailyDeliveryOfferModel& offer) {
  DailyDeliveryReminderPanelView& view = Panel();
  const bool waiting = offer.HasCashToCollect().Value();
  const bool vip = SuperManagerOf(offer).has_value();
  // Waiting cash is tested before the VIP case, so a VIP delivery with cash left gets the
  // "Waiting" texts and one without gets the "Expired" ones.
  const char* header = waiting ? "VipDailyDeliveryWaitingHeader"
                       : vip   ? "VipDailyDeliveryExpiredHeader"
                               : "DailyDeliveryExpiredHeader";
  const char* body = waiting ? "VipDailyDeliveryWaitingBody"
                     : vip   ? "VipDailyDeliveryExpiredBody"
                             : "DailyDeliveryExpiredBody";
  view.SetTitleText(ScriptLocalization::Get(header));
  view.SetDescription(ScriptLocalization::Get(body));
  view.SetRenewButtonText(ScriptLocalization::Get(waiting ? "Collect" : "RenewButton"));
  view.SetOfferSprite(images_.GetCharacterSprite(offer.Id()));
  view.DisplayInstantBuyOffer(!waiting);
  // The card belongs to showing_ and so ends when the panel closes or another reminder opens.
  if (!waiting) cards_.Create(offer, view.OfferParent, showing_);
}

// The state is read again at the tap, not taken from the opening: cash to collect leads to the
// shop, a free offer is granted here without the store, and the rest go to the store.
void DailyDeliveryReminderController::OnRenewClicked(DailyDeliveryOfferModel& offer) {
  if (offer.HasCashToCollect().Value()) {
    Panel().ClosePanelWithAnimation();
    offer.OpenShop();
    return;
  }
  if (offerData_.GetOfferData(offer.Id()).IsFree) {
    offer.Buy("");
    Publish(FreeOfferCollectedEvent{&offer});
    return;
  }
  store_.PurchaseProduct(offer);
  // Reports the tap, not a finished purchase; the store's outcome is not awaited here.
  Publish(IapImpressionEvent{offer.Product(), storeState_.GetMetaData(offer), EnumName(IapImpressionType::ClickToBuy)});
}

void DailyDeliveryReminderController::OnBackButtonPressed() {
  // The back button does not pass through the close button's handler, so the dismissal is tracked
  // here. It comes before the base call because OnPanelClosed resets shown_.
  if (shown_) shown_->TrackReminderDismissed();
  LegacyLazyPanelController::OnBackButtonPressed();
}

void DailyDeliveryReminderController::OnPanelClosed() {
  showing_.Clear();
  shown_ = nullptr;
  LegacyLazyPanelController::OnPanelClosed();
}

DailyDeliveryBubbleModel::DailyDeliveryBubbleModel(std::vector<DailyDeliveryOfferModel*> offers,
                                                   IPurchaseInteractionTrackingService& tracking, IEventBus& bus,
                                                   IDisposer& disposer)
    : tracking_(tracking), bus_(bus) {
  // Sorts by the size of the id without its sign, largest first: ids 5, -30 and 12 become -30, 12,
  // 5. The flags below are gathered in this order, so an index means the same offer in both lists.
  std::ranges::stable_sort(offers, std::ranges::greater{},
                           [](const DailyDeliveryOfferModel* offer) { return std::abs(offer->Id()); });
  std::vector<Observable<bool>> collectable;
  for (DailyDeliveryOfferModel* offer : offers) collectable.push_back(offer->InspectedDelivery().CanCollect());
  // Without offers there are no flags to combine, so the choice is a constant null.
  collectible_ = offers.empty() ? ReadOnlyProperty<DailyDeliveryOfferModel*>::Constant(nullptr)
                                : CombineLatest(collectable)
                                      .Select([offers](const std::vector<bool>& each) -> DailyDeliveryOfferModel* {
                                        // The first true flag wins, which by the sorting is the
                                        // largest id: for -30, 12, 5 with flags false, true, true
                                        // it is 12.
                                        for (std::size_t index = 0; index < each.size(); ++index) {
                                          if (each[index]) return offers[index];
                                        }
                                        return nullptr;
                                      })
                                      .ToReadOnlyProperty(disposer, nullptr);
  bubbleVisible_ = collectible_.Select([](const DailyDeliveryOfferModel* offer) { return offer != nullptr; })
                       .ToReadOnlyProperty(disposer, false);
}

void DailyDeliveryBubbleModel::OnBubbleClicked() {
  // Recording starts before the shop is asked to open, so that what the player does there falls
  // within it.
  tracking_.StartRecording(InteractionAccessPoint::BubbleDailyDelivery,
                           {{"ShopCategory", EnumName(ShopCategoryType::DailyDelivery)}});
  bus_.Publish(OpenShopCommand{ShopCategoryType::DailyDelivery});
}

DailyDeliveryBubbleController::DailyDeliveryBubbleController(HudView& hud, IIapOfferModelProvider& offers,
                                                             IOfferImagesService& images,
                                                             IPurchaseInteractionTrackingService& tracking) {
  std::vector<DailyDeliveryOfferModel*> deliveries;
  for (IIapOffer* each : offers.IapOffers()) {
    if (auto* offer = dynamic_cast<DailyDeliveryOfferModel*>(each)) deliveries.push_back(offer);
  }
  // model_ stays null from here on; nothing that uses it has been subscribed yet.
  if (deliveries.empty()) return;
  model_ = std::make_unique<DailyDeliveryBubbleModel>(std::move(deliveries), tracking, GlobalBus(), Disposer());
  // The shop category bubble's template, whose countdown stays hidden: what can be collected now has no end to count
  // down to.
  auto& bubble = Instantiate<HudBubble>("shop/category_bubble", hud.HudBubblesLayoutGroup);
  bubble.GetNode().DestroyWith(Disposer());
  // It shows only while a delivery is ready, and then wears its dot, as the daily reward's bubble does.
  model_->BubbleVisible().Subscribe(Disposer(), [&bubble](bool visible) {
    bubble.SetVisible(visible);
    bubble.SetNotification(visible);
  });
  model_->CollectibleDeliveryOfferModel().Subscribe(Disposer(), [&bubble, &images](DailyDeliveryOfferModel* offer) {
    // With nothing to collect the bubble is hidden, so its last picture can stay. An offer without
    // a bubble sprite also leaves the present picture unchanged.
    if (!offer) return;
    if (const std::string sprite = images.GetBubbleSprite(offer->Id()); !sprite.empty()) {
      bubble.SetButtonImage(Sprite::Named(sprite));
    }
  });
  bubble.Button().OnClick().Subscribe(Disposer(), [this] { model_->OnBubbleClicked(); });
}

}  // namespace lw
