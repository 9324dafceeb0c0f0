#pragma once

#include <string>
#include <vector>

#include "engine/container/inject.h"
#include "engine/ui/image.h"
#include "engine/ui/label.h"
#include "engine/ui/view.h"
#include "shop/offer_views/interstitial_panel.h"
#include "shop/offer_views/offer_images.h"
#include "shop/offer_views/offer_views_interfaces.h"
#include "ui/widgets/countdown_view.h"
#include "ui/widgets/vtl_button.h"

namespace lw {

class IConsumableItemModelPool;
class IConsumableSpriteService;
class IEventBus;
class IIapModel;
class IIapService;
class IPurchaseInteractionTrackingService;
class IUiClockPool;
class OfferKinds;

// What one item slot of an instant-buy card shows.
struct InstantBuyGridConsumableViewData {
  std::string ConsumableSprite;
  std::string Description;  // the amount
  std::string Duration;     // the ribbon; empty for an item without a duration
};

// A card that sells its offer from its own buy button, whatever its look: what InstantBuyOfferController fills.
class IInstantBuyShopPreviewPanelView {
 public:
  virtual ~IInstantBuyShopPreviewPanelView() = default;

  virtual VtlButton& GetBuyButton() = 0;
  virtual void SetVisible(bool visible) = 0;
  // An owned offer that stays in the shop shows a short card with a check mark.
  virtual void SetIsBoughtState(bool owned) = 0;
  virtual void SetPriceText(const std::string& text) = 0;
  virtual void SetTitle(const std::string& text) = 0;
  virtual void SetupContent(const OfferImages& images) = 0;
  // The badge beside the items: the value factor, or a doubler's "Active in all mines"; empty hides it.
  virtual void SetBadgeDescription(const std::string& text) = 0;
  virtual void SetPurchaseBonusTagVisible(bool visible) = 0;
  virtual void ShowTimeLimit(bool visible) = 0;
  virtual void SetRemainingTime(std::int64_t seconds) = 0;
  virtual Node& ClockAnchor() = 0;
  virtual void SetStockText(const std::string& text) = 0;
  virtual void SetStockTextActive(bool active) = 0;
  // The number of items that the slots show; the plus sign stands between more than one.
  virtual void SetConsumableCount(int count) = 0;
  virtual void SetItemVisuals(InstantBuyGridConsumableView& slot, const InstantBuyGridConsumableViewData& data) = 0;
};

// The shop's instant-buy card (content/views/offers/instant_card.xml): the offer's character, its items in one of three
// grids, its badge or discount, a countdown and stock, and the buy button with the store's price and, for a
// discount, the crossed-out price.
class InstantBuyShopOfferView final : public View, public IInstantBuyShopPreviewPanelView {
 public:
  static constexpr float DefaultSize = 172;
  static constexpr float OwnedSize = 50;

  VtlButton& GetBuyButton() override { return BuyButton; }
  void SetVisible(bool visible) override { GetNode().SetActive(visible); }
  void SetIsBoughtState(bool owned) override;
  void SetPriceText(const std::string& text) override { PriceText.SetText(text); }
  void SetTitle(const std::string& text) override { TitleText.SetText(text); }
  void SetupContent(const OfferImages& images) override;
  void SetBadgeDescription(const std::string& text) override;
  void SetPurchaseBonusTagVisible(bool visible) override;
  void ShowTimeLimit(bool visible) override;
  void SetRemainingTime(std::int64_t seconds) override;
  Node& ClockAnchor() override { return timer_.ClockParent; }
  void SetStockText(const std::string& text) override { StockText.SetText(text); }
  void SetStockTextActive(bool active) override { Child("StockTextBackground").SetActive(active); }
  void SetConsumableCount(int count) override { Child("Sellable/Grids/PlusSign").SetActive(count > 1); }
  void SetItemVisuals(InstantBuyGridConsumableView& slot, const InstantBuyGridConsumableViewData& data) override;

  // The discount ribbon and the crossed-out price take the badge's place.
  void SetDiscount(bool shown, const std::string& discountText, const std::string& strikeThroughPrice);
  void SetOneTimeDealVisible(bool visible) { Child("OneTimeDeal").SetActive(visible); }

  // The three grids: two large slots; one large and small ones beside it; one large and smaller ones.
  const std::vector<InstantBuyGridConsumableView*>& BigItems() const { return big_; }
  const std::vector<InstantBuyGridConsumableView*>& MediumItems() const { return medium_; }
  const std::vector<InstantBuyGridConsumableView*>& SmallItems() const { return small_; }
  Node& MediumGrid = Child("Sellable/Grids/Medium");
  Node& SmallGrid = Child("Sellable/Grids/Small");

  VtlButton& BuyButton = Child<VtlButton>("Sellable/BuyButton");
  Label& PriceText = Child<Label>("Sellable/BuyButton/PriceText");
  Label& TitleText = Child<Label>("TitleImage/Title");
  Label& StockText = Child<Label>("StockTextBackground/StockText");

 private:
  CountdownView& timer_ = Attach<CountdownView>("Sellable/Timer");
  // The character's place in the template, from which the offer's pictures move it.
  Vec2 characterPlace_ = Child("Character").Position();
  bool owned_ = false;
  bool hasCharacter_ = false;
  bool bonusTag_ = false;
  bool timeLimit_ = false;
  std::vector<InstantBuyGridConsumableView*> big_ = {&Attach<InstantBuyGridConsumableView>("Sellable/Grids/Big0"),
                                                     &Attach<InstantBuyGridConsumableView>("Sellable/Grids/Big1")};
  std::vector<InstantBuyGridConsumableView*> medium_ = {
      &Attach<InstantBuyGridConsumableView>("Sellable/Grids/Medium/Slot0"),
      &Attach<InstantBuyGridConsumableView>("Sellable/Grids/Medium/Slot1"),
      &Attach<InstantBuyGridConsumableView>("Sellable/Grids/Medium/Slot2")};
  std::vector<InstantBuyGridConsumableView*> small_ = {
      &Attach<InstantBuyGridConsumableView>("Sellable/Grids/Small/Slot0"),
      &Attach<InstantBuyGridConsumableView>("Sellable/Grids/Small/Slot1"),
      &Attach<InstantBuyGridConsumableView>("Sellable/Grids/Small/Slot2"),
      &Attach<InstantBuyGridConsumableView>("Sellable/Grids/Small/Slot3"),
      &Attach<InstantBuyGridConsumableView>("Sellable/Grids/Small/Slot4"),
      &Attach<InstantBuyGridConsumableView>("Sellable/Grids/Small/Slot5")};
};

// The slots of a shop's instant-buy card. Up to two items stand large side by side; from three on, the first stays
// large and the others stand smaller beside it, from five on smaller still. A doubler counts its idle cash as one more
// item. Items beyond the slots are not shown.
class InstantBuyConsumableCreationStrategy final
    : public Implements<IConsumableCreationStrategy<InstantBuyShopOfferView>> {
 public:
  LW_INJECT(InstantBuyConsumableCreationStrategy(IEventBus& bus, IConsumableItemModelPool& items,
                                                 IConsumableSpriteService& sprites))
      : bus_(bus), items_(items), sprites_(sprites) {}

  void CreateConsumables(const IIapOffer& offer, InstantBuyShopOfferView& view, const Node* tooltipBoundary,
                         ICustomLifecycle& lifecycle) override;

  // One entry per item that this game knows, in the offer's order.
  std::vector<InstantBuyGridConsumableViewData> SlotData(const IIapOffer& offer) const;

 private:
  struct Entry {
    InstantBuyGridConsumableViewData Data;
    IConsumable* Item = nullptr;  // none for the doublers, which have no item of the table
  };
  std::vector<Entry> Entries(const IIapOffer& offer) const;

  IEventBus& bus_;
  IConsumableItemModelPool& items_;
  IConsumableSpriteService& sprites_;
};

// Ends the funnel of a free offer collected from its card.
class InstantBuyOfferPanelModel final : public Implements<IInstantBuyOfferPanelModel> {
 public:
  LW_INJECT(InstantBuyOfferPanelModel(IPurchaseInteractionTrackingService& tracking)) : tracking_(tracking) {}

  void OnFreeCalendarOfferClaimed(int offerId) override;

 private:
  IPurchaseInteractionTrackingService& tracking_;
};

// What every instant-buy card's controller shares, made once per game level.
struct InstantBuyOfferServices {
  LW_INJECT(InstantBuyOfferServices(IIapModel& store, IIapService& iapService, IEventBus& bus,
                                    const OfferViewsConfig& config, IOfferImagesService* images,
                                    IOfferDataService* offerData, IUiClockPool& clocks,
                                    IInstantBuyOfferPanelModel& panelModel, const OfferKinds& kinds))
      : Store(store),
        IapService(iapService),
        Bus(bus),
        Pictures(config, images),
        OfferData(offerData),
        Clocks(clocks),
        PanelModel(panelModel),
        Kinds(kinds) {}

  IIapModel& Store;
  IIapService& IapService;
  IEventBus& Bus;
  OfferPictureLookup Pictures;
  IOfferDataService* OfferData;
  IUiClockPool& Clocks;
  IInstantBuyOfferPanelModel& PanelModel;
  const OfferKinds& Kinds;
};

// Drives one instant-buy card of the type TPreviewView for as long as `disposer` lives: the card shows while its offer
// can be bought (or, where its settings keep it in the shop, while it is owned), and is filled anew at each change of
// the offer's flags. Its button buys through the store at once; a free offer is granted on the spot and confirmed as a
// purchase. While the store cannot sell, the button says so in the connection banner.
template <class TPreviewView>
class InstantBuyOfferController {
 public:
  InstantBuyOfferController(const InstantBuyOfferServices& with, IConsumableCreationStrategy<TPreviewView>& slots,
                            IIapOffer& offer, TPreviewView& view, const Node* tooltipBoundary, IDisposer& disposer);

  // Offer system and purchase hand-off are both ready.
  bool CanBuy() const;
  void BuyOffer();

  // Whether the card is shown now.
  Observable<bool> Visibility() const { return visible_; }

 private:
  void SetupView();
  void SetupSubscriptions();
  void SetupDiscount();
  bool IsFree() const;

  const InstantBuyOfferServices& with_;
  IConsumableCreationStrategy<TPreviewView>& slots_;
  IIapOffer& offer_;
  TPreviewView& view_;
  const Node* tooltipBoundary_;
  IDisposer& disposer_;
  ICustomLifecycle& consumableLifecycle_;
  Observable<bool> visible_;
};

}  // namespace lw
