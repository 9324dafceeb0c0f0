#pragma once

#include <string>
#include <vector>

#include "engine/container/inject.h"
#include "shop/offer_views/interstitial_panel.h"
#include "shop/offer_views/offer_views_interfaces.h"

namespace lw {

class IConsumableItemModelPool;
class IConsumableSpriteService;
class IEventBus;

// Fills a fixed row of item slots with an offer's items, in order, and hides the slots beyond them; a tap on a slot's
// info button opens the item's tooltip, pointing at the button.
class OfferSetConsumableCreation {
 public:
  // How a view draws one of its slots.
  using SetItemVisuals = Callback<void(InstantBuyGridConsumableView& slot, const std::string& sprite,
                                       const IConsumable& item, const IapPackageLine& package)>;

  OfferSetConsumableCreation(IEventBus& bus, IConsumableItemModelPool& items, IConsumableSpriteService& sprites)
      : bus_(bus), items_(items), sprites_(sprites) {}

  // Returns the number of the offer's items.
  int Fill(const IIapOffer& offer, const std::vector<InstantBuyGridConsumableView*>& slots,
           const SetItemVisuals& setItemVisuals, const Node* tooltipBoundary, ICustomLifecycle& lifecycle) const;

 private:
  IEventBus& bus_;
  IConsumableItemModelPool& items_;
  IConsumableSpriteService& sprites_;
};

// The item slots of the interstitial panel.
class OfferSetConsumableCreationStrategy final : public Implements<IConsumableCreationStrategy<IapProgressOfferView>> {
 public:
  LW_INJECT(OfferSetConsumableCreationStrategy(IEventBus& bus, IConsumableItemModelPool& items,
                                               IConsumableSpriteService& sprites))
      : creation_(bus, items, sprites) {}

  void CreateConsumables(const IIapOffer& offer, IapProgressOfferView& view, const Node* tooltipBoundary,
                         ICustomLifecycle& lifecycle) override;

 private:
  OfferSetConsumableCreation creation_;
};

}  // namespace lw
