#pragma once

#include <string>
#include <typeindex>
#include <vector>

#include "engine/container/inject.h"
#include "engine/ui/image.h"
#include "engine/ui/label.h"
#include "framework/panels/panel_controller.h"
#include "shop/offer_sets/offer_set_models.h"
#include "shop/offer_views/consumable_slots.h"
#include "shop/offer_views/interstitial_panel.h"
#include "shop/offer_views/offer_views_interfaces.h"
#include "shop/offers/offer_config.h"
#include "shop/shop_interfaces.h"
#include "ui/widgets/countdown_view.h"
#include "ui/widgets/vtl_button.h"

namespace lw {

class IapPurchaseBonusModel;
class IConsumableItemModelPool;
class IConsumableSpriteService;
class IUiClockPool;
class ILogger;
struct ShopConfig;

// One offer of a set (content/views/offers/set_entry.xml): its items one under the other, its stock, and a button
// that buys it at once. A bought offer is dimmed and checked.
class OfferSetPreviewView final : public View {
 public:
  int IapId = 0;
  VtlButton& InstantBuyButton = Child<VtlButton>("InstantBuyButton");
  Label& PriceText = Child<Label>("InstantBuyButton/Price");

  void SetupContent(const OfferImages& images);
  // The plus signs stand between the slots that are used.
  void SetConsumableCount(int count);
  // The picture, the duration of a boost or instant cash, and the amount: super cash as such, else "x n".
  void SetItemVisuals(InstantBuyGridConsumableView& slot, const std::string& sprite, const IConsumable& item,
                      const IapPackageLine& package) const;
  const std::vector<InstantBuyGridConsumableView*>& Consumables() const { return consumables_; }
  void SetStockText(const std::string& text);
  void SetStockTextActive(bool active) { Child("Stock").SetActive(active); }
  void SetIsBoughtState(bool bought);

 private:
  std::vector<InstantBuyGridConsumableView*> consumables_ = {&Attach<InstantBuyGridConsumableView>("Slot0"),
                                                             &Attach<InstantBuyGridConsumableView>("Slot1"),
                                                             &Attach<InstantBuyGridConsumableView>("Slot2")};
};

// The panel of a set (content/views/offers/set_panel.xml): a header in the set's look with its title and the time
// left, the offers side by side, and the first-purchase bonus tag.
class IapOfferSetPanelView final : public PanelView {
 public:
  Image& HeaderImage = Child<Image>("Banner/Picture");
  Image& HeaderBottomImage = Child<Image>("Banner/Bottom");
  Image& Background = Child<Image>("Offers/Background");
  Image& GradientImage = Child<Image>("Banner/Gradient");
  CountdownView& RemainingTime = Attach<CountdownView>("Banner/RemainingTime", "Text");
  Node& OfferLayout = Child("Offers/Layout");
  Node& TooltipBoundary = Child("Offers");
  VtlButton& PurchaseBonusTag = Child<VtlButton>("Banner/PurchaseBonusTag");

  void SetBackgroundColor(Color color) { Background.SetColor(color); }
  void SetFrameColor(Color color);
  void SetGradientColor(Color color) { GradientImage.SetColor(color.WithAlpha(GradientImage.GetColor().A)); }
  void SetRemainingTimeVisible(bool visible) { RemainingTime.SetVisible(visible); }
  void SetRemainingTime(std::int64_t seconds);
  void SetPurchaseBonusVisible(bool visible) { PurchaseBonusTag.GetNode().SetActive(visible); }
  // Opened from the shop, it leaves the shop open beneath, so that closing it returns there.
  std::vector<std::type_index> ParentViewTypes() const override;

 private:
  // The controller decides which taps close the panel.
  void OnCloseTapped() override {}
};

// Opens the set panel on OpenOfferSetPanelCommand in the look of the set that holds the command's offer. The entries
// are the offers of the category "OfferSet", in descending priority; each buys its offer through the store. The panel
// closes by itself once no offer of the set has time left, or the store stops selling.
class IapOfferSetPanelController final : public LegacyLazyPanelController<IapOfferSetPanelView> {
 public:
  LW_INJECT(IapOfferSetPanelController(ViewMaker<IapOfferSetPanelView> createView, OfferSetCategory& category,
                                       IIapService& iapService, IIapModel& storeState,
                                       IapPurchaseBonusModel& purchaseBonus, IOfferDataService& offerData,
                                       IOfferImagesService& images, const IapOfferConfig& config, IUiClockPool& clocks,
                                       IEventBus& bus, IConsumableItemModelPool& items,
                                       IConsumableSpriteService& sprites, IIapOfferSetPanelModel& model,
                                       const ShopConfig& shop, ILogger& logger));

 private:
  void SetupAndOpenPanel(int offerId, InterstitialOpeningReason reason);
  void ApplyLook(const OffersSetData& set);
  void InitializeView() override;
  void OnViewReleased() override;
  void SetupOffers(const std::vector<IIapOffer*>& offers);
  void CreateEntry(IIapOffer& offer);
  void FollowSelfClosing(const std::vector<IIapOffer*>& offers);
  void Sort();
  void UpdateHeaderTimer(const std::vector<IIapOffer*>& ordered);
  void OnClose();

  OfferSetCategory& category_;
  IIapService& iapService_;
  IIapModel& storeState_;
  IapPurchaseBonusModel& purchaseBonus_;
  IOfferDataService& offerData_;
  IOfferImagesService& images_;
  const IapOfferConfig& config_;
  IUiClockPool& clocks_;
  OfferSetConsumableCreation consumables_;
  IIapOfferSetPanelModel& model_;
  bool hasHeaderTimer_;
  ILogger& logger_;
  ICustomLifecycle& offerLifecycle_;
  ICustomLifecycle& timerLifecycle_;
  ICustomLifecycle& panelLifecycle_;
  std::vector<OfferSetPreviewView*> entries_;
};

}  // namespace lw
