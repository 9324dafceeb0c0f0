#pragma once

#include <optional>
#include <string>
#include <vector>

#include "engine/container/inject.h"
#include "shop/offer_views/instant_buy.h"

namespace lw {

class IConsumableItemModelPool;
class IConsumableSpriteService;

// The instant-buy card of a daily delivery (content/views/offers/delivery_card.xml): its name, what it pays every day
// and at once, and the buy button with the store's price. A delivery is never owned and has no stock, so the bought
// state, the stock line and the plus sign are not on this card.
class SuperCashDeliveryInstantBuyView final : public View, public IInstantBuyShopPreviewPanelView {
 public:
  VtlButton& GetBuyButton() override { return InstantBuyButton; }
  void SetVisible(bool visible) override { GetNode().SetActive(visible); }
  void SetIsBoughtState(bool) override {}
  void SetPriceText(const std::string& text) override { PriceText.SetText(text); }
  void SetTitle(const std::string& text) override { TitleText.SetText(text); }
  // The border's colour on the card and on each slot, the header's on the title band, the background picture tiled.
  void SetupContent(const OfferImages& images) override;
  void SetBadgeDescription(const std::string& text) override;
  void SetPurchaseBonusTagVisible(bool visible) override { Child("PurchaseBonusTag").SetActive(visible); }
  void ShowTimeLimit(bool visible) override { timer_.SetVisible(visible); }
  void SetRemainingTime(std::int64_t seconds) override;
  Node& ClockAnchor() override { return timer_.ClockParent; }
  void SetStockText(const std::string&) override {}
  void SetStockTextActive(bool) override {}
  void SetConsumableCount(int) override {}
  void SetItemVisuals(InstantBuyGridConsumableView& slot, const InstantBuyGridConsumableViewData& data) override;

  // The item slots, in order.
  const std::vector<InstantBuyGridConsumableView*>& Consumables() const { return slots_; }

  VtlButton& InstantBuyButton = Child<VtlButton>("InstantBuyButton");
  Label& PriceText = Child<Label>("InstantBuyButton/PriceText");
  Label& TitleText = Child<Label>("HeaderImage/Title");

 private:
  CountdownView& timer_ = Attach<CountdownView>("Timer");
  std::vector<InstantBuyGridConsumableView*> slots_ = {&Attach<InstantBuyGridConsumableView>("Grid/Slot0"),
                                                       &Attach<InstantBuyGridConsumableView>("Grid/Slot1")};
};

// The slots of a delivery's card, one per package in the offer's order: the daily super cash says how much a day for
// how many days, on a ribbon with the total; the one-time super cash how much at once. Packages beyond the slots are
// not shown. A delivery holds super cash alone; any other kind of item is refused with ArgumentOutOfRangeError, except
// a rented super manager, which has no slot until super managers come to this game.
class DailyDeliveryConsumableCreationStrategy final
    : public Implements<IConsumableCreationStrategy<SuperCashDeliveryInstantBuyView>> {
 public:
  LW_INJECT(DailyDeliveryConsumableCreationStrategy(IConsumableItemModelPool& items, IConsumableSpriteService& sprites))
      : items_(items), sprites_(sprites) {}

  void CreateConsumables(const IIapOffer& offer, SuperCashDeliveryInstantBuyView& view, const Node* tooltipBoundary,
                         ICustomLifecycle& lifecycle) override;

  // What the slot of one package shows; none for a package that has no slot.
  std::optional<InstantBuyGridConsumableViewData> SlotData(const IapPackageLine& package) const;

 private:
  IConsumableItemModelPool& items_;
  IConsumableSpriteService& sprites_;
};

// Makes delivery cards that sell at once through the instant-buy controller.
class DailyDeliveryInstantBuyControllerFactory final : public Implements<IDailyDeliveryInstantBuyControllerFactory> {
 public:
  LW_INJECT(DailyDeliveryInstantBuyControllerFactory(
      const InstantBuyOfferServices& services, IConsumableCreationStrategy<SuperCashDeliveryInstantBuyView>& slots))
      : services_(services), slots_(slots) {}

  Observable<bool> Create(IIapOffer& offer, Node& parent, IDisposer& disposer) override;

 private:
  const InstantBuyOfferServices& services_;
  IConsumableCreationStrategy<SuperCashDeliveryInstantBuyView>& slots_;
};

}  // namespace lw
