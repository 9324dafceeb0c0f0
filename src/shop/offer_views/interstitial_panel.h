#pragma once

#include <optional>
#include <string>
#include <vector>

#include "engine/container/inject.h"
#include "engine/ui/image.h"
#include "engine/ui/label.h"
#include "framework/panels/panel_controller.h"
#include "shop/offer_views/offer_views_interfaces.h"
#include "ui/widgets/vtl_button.h"

namespace lw {

class IConsumable;
class IIapModel;
class IIapOfferModelProvider;
class IIapService;
class ILogger;
class IapPurchaseBonusModel;
struct IapPackageLine;

// One item of an offer in a row of slots: its picture, its amount, the duration of a boost on a ribbon, and an info
// button whose arrow the item's tooltip points at.
class InstantBuyGridConsumableView final : public View {
 public:
  void SetDuration(const std::string& text);

  Image& Frame = Child<Image>("Frame");
  Image& ConsumableVisual = Child<Image>("ConsumableVisual");
  Label& AmountText = Child<Label>("AmountText");
  Label& DurationText = Child<Label>("Duration/DurationText");
  VtlButton& InfoButton = Child<VtlButton>("InfoButton");
  Node& InfoArrow = Child("InfoButton/InfoArrow");
  Node& AdditionalContent = Child("AdditionalContent");
};

// The close button, and also the dimmed background when the player opened the panel: a panel that the game opened by
// itself is not closed by a stray tap beside it.
Observable<Unit> GetClosingObservable(PanelView& view, InterstitialOpeningReason reason);

// The smaller offer panel that the game opens by itself: a picture header, a headline, a description, three pictures
// or a row of item slots, a footer, one button with the price or "Open", and a countdown. Its close button and the
// dimmed background are left to the controller, so that the panel can tell who closed it.
class IapProgressOfferView final : public PanelView {
 public:
  // The header picture and the colours; an empty colour keeps the template's.
  void Setup(const std::string& headerSprite, const std::string& headerColor, const std::string& backgroundColor,
             const std::string& borderColor, const std::string& gradientColor, const std::string& raysColor,
             bool skipQuality);
  // The defaults of each showing: no strike-through price, discount or extra banner, no background picture, and the
  // multiplier badge shown.
  void ResetToDefaults();

  void SetTitle(const std::string& text);
  void SetPriceText(const std::string& text) { PriceText.SetText(text); }
  void SetStrikeThroughPriceText(const std::string& text);
  void SetDiscount(bool available, const std::string& text = "");
  void SetExtraBanner(bool visible, const std::string& text = "");
  // The miss-out button takes the close button's place.
  void SetMissOutButtonVisible(bool visible);
  void SetButtonInteractable(bool interactable) { InstantBuyButton.SetInteractable(interactable); }
  void SetButtonShineActive(bool active) { Child("InstantBuyButton/Shine").SetActive(active); }
  void SetPurchaseBonusTagVisible(bool visible) { PurchaseBonusTag.GetNode().SetActive(visible); }
  void SetTimerActive(bool active) { Child("Timer").SetActive(active); }
  // In the template's colour unless another is given.
  void SetRemainingTime(const std::string& text, std::optional<Color> color = std::nullopt);
  void SetDescriptionText(const std::string& text) { DescriptionText.SetText(text); }
  void SetFooterText(const std::string& text);
  void SetBadgeMultiplier(const std::string& text) { Child<Label>("Stage/BadgeMultiplier/Text").SetText(text); }
  void SetBadgeMultiplierVisible(bool visible) { Child("Stage/BadgeMultiplier").SetActive(visible); }
  void SetBackgroundSprite(const std::string& sprite);
  // Three pictures, or the row of item slots.
  void ShowConsumableImages(const std::string& left, const std::string& center, const std::string& right);
  void SetConsumableIconsVisible(bool visible);
  // The items' background shows behind more than one item.
  void SetConsumableCount(int count) { Child("Consumables/ItemBackground").SetActive(count > 1); }
  // One item slot: its picture, the duration of a boost or instant cash, and the amount.
  void SetItemVisuals(InstantBuyGridConsumableView& slot, const std::string& sprite, const IConsumable& item,
                      const IapPackageLine& package) const;
  const std::vector<InstantBuyGridConsumableView*>& Slots() const { return slots_; }

  VtlButton& InstantBuyButton = Child<VtlButton>("InstantBuyButton");
  Label& PriceText = Child<Label>("InstantBuyButton/PriceText");
  Label& DescriptionText = Child<Label>("Texts/DescriptionText");
  VtlButton& MissOutButton = Child<VtlButton>("MissOutButton");
  VtlButton& PurchaseBonusTag = Child<VtlButton>("Stage/PurchaseBonusTag");
  Node& ClockParent = Child("Timer/ClockParent");
  Node& FxTransform = Child("FxTransform");
  // The item tooltips stay inside the panel.
  Node& TooltipBoundary = PanelParent();

 protected:
  void OnCloseTapped() override {}

 private:
  Label& remainingTime_ = Child<Label>("Timer/RemainingTime");
  Color remainingTimeColor_ = remainingTime_.GetColor();
  std::vector<InstantBuyGridConsumableView*> slots_ = {
      &Attach<InstantBuyGridConsumableView>("Slot0"), &Attach<InstantBuyGridConsumableView>("Slot1"),
      &Attach<InstantBuyGridConsumableView>("Slot2"), &Attach<InstantBuyGridConsumableView>("Slot3")};
};

// The interstitial panel: one view, filled and opened by the setup strategy of the offer's kind. It owns each showing:
// the impression, the funnel of an automatic opening, and the close. The close button, the dimmed background of a
// manual opening, and the back key close it at once and end the funnel; a purchase or the miss-out button closes it
// with its animation and records nothing. Each close tells the offer models (ProgressOfferPanelClosedEvent).
class ProgressOfferPanelController final : public LegacyLazyPanelController<IapProgressOfferView> {
 public:
  LW_INJECT(ProgressOfferPanelController(ViewMaker<IapProgressOfferView> createView,
                                         All<IProgressPanelSetupStrategy> strategies, IIapModel& store,
                                         IIapService& iapService, IIapOfferModelProvider& offers,
                                         IInterstitialOfferInteractionModel& interactions,
                                         IapPurchaseBonusModel& purchaseBonus, ILogger& logger));

 private:
  void InitializeView() override;
  void Open(int offerId, InterstitialOpeningReason reason, IProgressPanelSetupStrategy& strategy);
  void Setup(InterstitialOpeningReason reason, IIapOffer& offer, IProgressPanelSetupStrategy& strategy);
  void CloseByPlayer(const IIapOffer& offer);
  void OnBackButtonPressed() override;
  void OnPanelClosed() override;

  IIapModel& store_;
  IIapService& iapService_;
  IIapOfferModelProvider& offers_;
  IInterstitialOfferInteractionModel& interactions_;
  IapPurchaseBonusModel& purchaseBonus_;
  ILogger& logger_;
  ICustomLifecycle& showing_;
  IIapOffer* shown_ = nullptr;
};

}  // namespace lw
