/*
 * Fills a view's item slots from an offer's packages and wires their info buttons. Fill does the
 * shared work and leaves the drawing to a callback; the strategy below applies it to the
 * interstitial panel.
 */
#include "shop/offer_views/consumable_slots.h"

#include "framework/events/event_bus.h"
#include "framework/lifetime/disposer.h"
#include "items/items_interfaces.h"
#include "shop/offer_views/offer_views_events.h"
#include "shop/shop_interfaces.h"

namespace lw {

// With three slots and the packages A, unknown, B, the first two slots show A and B, the third is
// hidden and the result is 2.
int OfferSetConsumableCreation::Fill(const IIapOffer& offer, const std::vector<InstantBuyGridConsumableView*>& slots,
                                     const SetItemVisuals& setItemVisuals, const Node* tooltipBoundary,
                                     ICustomLifecycle& lifecycle) const {
  // Only the packages of items that this game knows; a message may name others, which are not granted either.
  std::vector<std::pair<IConsumable*, const IapPackageLine*>> shown;
  for (const IapPackageLine& package : offer.Packages()) {
    if (IConsumableItem* item = items_.GetConsumableItem(package.ItemId))
      shown.emplace_back(&item->Consumable(), &package);
  }
  for (std::size_t index = 0; index < slots.size(); ++index) {
    InstantBuyGridConsumableView& slot = *slots[index];
    slot.GetNode().SetActive(index < shown.size());
    if (index >= shown.size()) continue;
    auto [item, package] = shown[index];
    setItemVisuals(slot, sprites_.GetConsumableSprite(item->Id()), *item, *package);
    // The handler keeps the slot, the item and this object beyond the call, so the lifecycle must
    // end before any of them goes.
    slot.InfoButton.OnClick().Subscribe(lifecycle, [this, &slot, item, tooltipBoundary] {
      bus_.Publish(ConsumableInfoButtonClickedEvent{
          .TooltipBoundaries = tooltipBoundary, .ArrowPosition = slot.InfoArrow.WorldPosition(), .Consumable = item});
    });
  }
  // Counts the known items even when there are more of them than slots.
  return static_cast<int>(shown.size());
}

void OfferSetConsumableCreationStrategy::CreateConsumables(const IIapOffer& offer, IapProgressOfferView& view,
                                                           const Node* tooltipBoundary, ICustomLifecycle& lifecycle) {
  const int count = creation_.Fill(
      offer, view.Slots(),
      [&view](InstantBuyGridConsumableView& slot, const std::string& sprite, const IConsumable& item,
              const IapPackageLine& package) { view.SetItemVisuals(slot, sprite, item, package); },
      tooltipBoundary, lifecycle);
  view.SetConsumableCount(count);
}

}  // namespace lw
