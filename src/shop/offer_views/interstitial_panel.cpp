/*
 * Runs one shared offer panel for several setup strategies. At construction the controller gives
 * each strategy a callback; calling it with an offer id leads to Open, which finds the offer, has
 * Setup fill the view with the strategy's help, and only then opens the panel. What belongs to a
 * single showing is subscribed on showing_, which is cleared before each filling and after each
 * close, while shown_ points at the offer from Setup until OnPanelClosed. The view is reused from
 * offer to offer, so what one showing switches on or off stays that way until something sets it
 * again.
 */
#include "shop/offer_views/interstitial_panel.h"

#include "backend/backend_events.h"
#include "engine/ui/button.h"
#include "framework/lifetime/disposer.h"
#include "items/consumables/consumable_texts.h"
#include "items/items_interfaces.h"
#include "localization/script_localization.h"
#include "shop/deliveries/purchase_bonus.h"
#include "shop/offers/offers_events.h"
#include "shop/shop_events.h"
#include "shop/shop_interfaces.h"
#include "utility/logging/logger.h"

namespace lw {
namespace {

// Text that does not parse as a colour leaves the image as it is. The image's own alpha is kept,
// so an alpha given in the text has no effect.
void SetColorOf(Image& image, const std::string& text) {
  if (auto color = Color::Parse(text)) image.SetColor(color->WithAlpha(image.GetColor().A));
}

// An empty name hides the node but leaves its former sprite in place; the next non-empty name
// shows the node again.
void SetPicture(Image& image, const std::string& sprite) {
  image.GetNode().SetActive(!sprite.empty());
  if (!sprite.empty()) image.SetSprite(sprite);
}

}  // namespace

// The label sits inside the "Duration" node, so an empty text hides the ribbon together with it.
void InstantBuyGridConsumableView::SetDuration(const std::string& text) {
  Child("Duration").SetActive(!text.empty());
  DurationText.SetText(text);
}

// Sets the background's state for both reasons, because the view is reused: an automatic opening
// after a manual one has to switch it off again. A view without a close button contributes an
// empty stream, so an automatic opening of it yields no closing taps at all.
Observable<Unit> GetClosingObservable(PanelView& view, InterstitialOpeningReason reason) {
  Button* background = view.ClosingBackground();
  if (background) background->SetInteractable(reason == InterstitialOpeningReason::Manually);
  Observable<Unit> taps = view.CloseButton() ? view.CloseButton()->OnClick() : Observable<Unit>::Empty();
  if (background && reason == InterstitialOpeningReason::Manually) return Merge(taps, background->OnClick());
  return taps;
}

void IapProgressOfferView::Setup(const std::string& headerSprite, const std::string& headerColor,
                                 const std::string& backgroundColor, const std::string& borderColor,
                                 const std::string& gradientColor, const std::string& raysColor, bool skipQuality) {
  // Every picture of ours has its high-definition twin chosen by the sprite itself; the flag only matters where a
  // message's pictures come without one.
  (void)skipQuality;
  SetPicture(Child<Image>("Stage/HeaderImage"), headerSprite);
  if (Image* header = OptionalChild<Image>("Header")) SetColorOf(*header, headerColor);
  SetColorOf(Child<Image>("Stage/BackgroundImage"), backgroundColor);
  SetColorOf(Child<Image>("Stage/BorderImage"), borderColor);
  SetColorOf(Child<Image>("Stage/GradientImage"), gradientColor);
  SetColorOf(Child<Image>("Stage/RaysImage"), raysColor);
}

// Has to run before a strategy's visuals, which then name only what differs. Title, price, footer,
// timer, miss-out button and the button's interactability are not covered, so a strategy has to
// set those itself.
void IapProgressOfferView::ResetToDefaults() {
  SetStrikeThroughPriceText("");
  SetDiscount(false);
  SetExtraBanner(false);
  SetBadgeMultiplierVisible(true);
  SetBackgroundSprite("");
}

void IapProgressOfferView::SetTitle(const std::string& text) {
  if (Label* headline = Headline()) headline->SetText(text);
}

void IapProgressOfferView::SetStrikeThroughPriceText(const std::string& text) {
  Child("StrikeThroughPriceText").SetActive(!text.empty());
  Child<Label>("StrikeThroughPriceText").SetText(text);
}

void IapProgressOfferView::SetDiscount(bool available, const std::string& text) {
  Child("Stage/DiscountRibbon").SetActive(available);
  Child<Label>("Stage/DiscountRibbon/DiscountText").SetText(text);
}

void IapProgressOfferView::SetExtraBanner(bool visible, const std::string& text) {
  Child("Stage/ExtraBanner").SetActive(visible);
  Child<Label>("Stage/ExtraBanner/ExtraBannerText").SetText(text);
}

// Passing false brings the close button back, so a strategy that does not want the miss-out button
// still has to say so after a showing that had it.
void IapProgressOfferView::SetMissOutButtonVisible(bool visible) {
  MissOutButton.GetNode().SetActive(visible);
  if (Button* close = CloseButton()) close->GetNode().SetActive(!visible);
}

// The fallback colour was read from the label when the view was built, so a red left by an earlier
// countdown does not carry over.
void IapProgressOfferView::SetRemainingTime(const std::string& text, std::optional<Color> color) {
  remainingTime_.SetText(text);
  remainingTime_.SetColor(color.value_or(remainingTimeColor_));
}

void IapProgressOfferView::SetFooterText(const std::string& text) {
  Child("Texts/FooterText").SetActive(!text.empty());
  Child<Label>("Texts/FooterText").SetText(text);
}

void IapProgressOfferView::SetBackgroundSprite(const std::string& sprite) {
  SetPicture(Child<Image>("Stage/BackgroundSprite"), sprite);
}

void IapProgressOfferView::ShowConsumableImages(const std::string& left, const std::string& center,
                                                const std::string& right) {
  // Hiding the row does not show the pictures by itself; the next line does that.
  SetConsumableIconsVisible(false);
  Child("Stage/ConsumableImages").SetActive(true);
  SetPicture(Child<Image>("Stage/ConsumableImages/LeftConsumable"), left);
  SetPicture(Child<Image>("Stage/ConsumableImages/CenterConsumable"), center);
  SetPicture(Child<Image>("Stage/ConsumableImages/RightConsumable"), right);
}

// Only true touches the other side: showing the row hides the three pictures, while hiding the row
// leaves them as they were.
void IapProgressOfferView::SetConsumableIconsVisible(bool visible) {
  Child("Consumables").SetActive(visible);
  if (visible) Child("Stage/ConsumableImages").SetActive(false);
}

// The amount text depends on the item's type. An ad-free item shows a phrase and no number, cash
// shows a sum that counts an amount of 0 as 1, and other items show the plain amount, so 3 becomes
// "x 3".
void IapProgressOfferView::SetItemVisuals(InstantBuyGridConsumableView& slot, const std::string& sprite,
                                          const IConsumable& item, const IapPackageLine& package) const {
  SetPicture(slot.ConsumableVisual, sprite);
  slot.SetDuration(ConsumableTexts::GetDurationIfTimed(item));
  if (item.Type() == ConsumableType::NoAds) {
    slot.AmountText.SetText(ScriptLocalization::Get("NoAdsOfferSkipAllAds"));
  } else if (item.Type() == ConsumableType::SuperCash) {
    // The bare sum, as the shop's slots give it: the bills show what it is, and the name would wrap to two lines
    // below its neighbours' size.
    slot.AmountText.SetText(ConsumableTexts::GetSlotAmountText(item, std::max(1, package.Amount)));
  } else {
    slot.AmountText.SetText("x " + std::to_string(package.Amount));
  }
}

ProgressOfferPanelController::ProgressOfferPanelController(ViewMaker<IapProgressOfferView> createView,
                                                           All<IProgressPanelSetupStrategy> strategies,
                                                           IIapModel& store, IIapService& iapService,
                                                           IIapOfferModelProvider& offers,
                                                           IInterstitialOfferInteractionModel& interactions,
                                                           IapPurchaseBonusModel& purchaseBonus, ILogger& logger)
    : LegacyLazyPanelController(std::move(createView)),
      store_(store),
      iapService_(iapService),
      offers_(offers),
      interactions_(interactions),
      purchaseBonus_(purchaseBonus),
      logger_(logger),
      showing_(CustomLifecycle::Create(Disposer())) {
  // The callback carries its strategy along, so Open knows who fills the view without looking at
  // the offer's kind. It also holds this controller, which must therefore live as long as a
  // strategy may call it.
  for (IProgressPanelSetupStrategy* strategy : strategies) {
    strategy->SetupOpenPanelSubscription(
        [this, strategy](int offerId, InterstitialOpeningReason reason) { Open(offerId, reason, *strategy); });
  }
}

void ProgressOfferPanelController::InitializeView() {
  IapProgressOfferView& view = Panel();
  // These two handlers use no offer, so they are subscribed once on the controller's own lifetime
  // and serve all showings.
  view.MissOutButton.OnClick().Subscribe(Disposer(), [this] { Panel().ClosePanelWithAnimation(); });
  view.PurchaseBonusTag.OnClick().Subscribe(Disposer(), [this] { Publish(OpenPurchaseBonusInfoPanelEvent{}); });
}

void ProgressOfferPanelController::Open(int offerId, InterstitialOpeningReason reason,
                                        IProgressPanelSetupStrategy& strategy) {
  IIapOffer* offer = offers_.GetIapOffer(offerId);
  // Returns before Setup, so an unknown id leaves a panel that is already showing, and its
  // subscriptions, untouched.
  if (!offer) {
    logger_.Warning("No offer {0} to show in the interstitial panel", offerId);
    return;
  }
  // Filling comes first, so the panel does not appear with the previous offer's contents.
  Setup(reason, *offer, strategy);
  OpenPanel();
  Publish(IapImpressionEvent{offer->Product(), store_.GetMetaData(*offer), EnumName(IapImpressionType::Interstitial)});
  if (reason == InterstitialOpeningReason::Automatically) interactions_.StartRecording(offerId);
}

void ProgressOfferPanelController::Setup(InterstitialOpeningReason reason, IIapOffer& offer,
                                         IProgressPanelSetupStrategy& strategy) {
  IapProgressOfferView& view = Panel();
  // Handlers of an earlier showing hold a reference to its offer. Clearing them first keeps one
  // tap from acting on two offers when Open is called again without a close between.
  showing_.Reset();
  shown_ = &offer;
  GetClosingObservable(view, reason).Subscribe(showing_, [this, &offer] { CloseByPlayer(offer); });
  // Listens to releases on a disabled button too, so a tap on it still explains itself. The banner
  // needs both flags to be false; if either is true, nothing is published here.
  Merge(view.InstantBuyButton.OnPointerUpAsObservable(), view.InstantBuyButton.OnPointerUpNonInteractableAsObservable())
      .Subscribe(showing_, [this] {
        if (!store_.IsInitialized().Value() && !iapService_.Initialized().Value())
          Publish(ConnectivityIssuesBannerEvent{});
      });
  strategy.SetupButtonClickSubscription(view, offer, showing_);
  // Stands before the strategy's visuals, since a reset after them would wipe the discount, banner
  // and strike-through price just set.
  view.ResetToDefaults();
  strategy.SetupVisuals(view, offer, showing_);
  strategy.CreateConsumables(view, offer, showing_);
  // As it is at the opening; the tag does not follow it.
  view.SetPurchaseBonusTagVisible(purchaseBonus_.PurchaseBonusPromotionVisible().Value());
  // A factor of 3 fills the pattern as "3x". The check below can only hide the badge, so a
  // strategy that has hidden it keeps it hidden whatever the factor.
  view.SetBadgeMultiplier(ScriptLocalization::Get("{0}x", offer.Product().ValueFactor));
  // An offer worth just its price has nothing to boast of: "1x" would read as a flaw.
  if (offer.Product().ValueFactor <= 1) view.SetBadgeMultiplierVisible(false);
}

void ProgressOfferPanelController::CloseByPlayer(const IIapOffer& offer) {
  interactions_.EndRecording(offer.Id());
  Panel().OnCloseButtonPressed();
}

// shown_ is null before the first showing and after a close, and the key then does nothing here.
void ProgressOfferPanelController::OnBackButtonPressed() {
  if (shown_) CloseByPlayer(*shown_);
}

void ProgressOfferPanelController::OnPanelClosed() {
  LegacyLazyPanelController::OnPanelClosed();
  showing_.Reset();
  // shown_ is emptied before the event goes out, so a listener that opens the next offer at once
  // does not have its new pointer cleared, and a repeated close publishes nothing.
  if (IIapOffer* offer = std::exchange(shown_, nullptr)) Publish(ProgressOfferPanelClosedEvent{offer->Id()});
}

}  // namespace lw
