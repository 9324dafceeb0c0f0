/*
 * Builds the card that sells a daily delivery and fills its two item slots. The factory puts the
 * card under the given parent and hands it to the shared instant-buy controller, which calls the
 * slot strategy and the card's setters at each refresh. The strategy turns packages into slot
 * data, and the card puts that data on screen.
 */
#include "shop/offer_views/delivery_card.h"

#include "engine/core/errors.h"
#include "framework/lifetime/disposer.h"
#include "items/consumables/consumable_texts.h"
#include "items/items_interfaces.h"
#include "localization/script_localization.h"
#include "shop/shop_interfaces.h"
#include "utility/formatting/number_formatter.h"
#include "utility/text/format.h"
#include "utility/text/inline_sprites.h"

namespace lw {

void SuperCashDeliveryInstantBuyView::SetupContent(const OfferImages& images) {
  // A colour that does not parse leaves its part of the card as it was; the header colour below
  // follows the same rule.
  if (auto border = Color::Parse(images.BorderColor)) {
    Child<Image>("Border").SetColor(*border);
    // The slots stand out from the card in a paler shade of its border.
    const Color pale{(border->R + 1) / 2, (border->G + 1) / 2, (border->B + 1) / 2, 0.45f};
    // Each channel goes halfway to white: a border of 0.2, 0.4, 0.6 gives slots of 0.6, 0.7, 0.8,
    // at an alpha of 0.45 whatever the border's own.
    for (InstantBuyGridConsumableView* slot : slots_) slot->Frame.SetColor(pale);
  }
  if (auto header = Color::Parse(images.HeaderColor)) Child<Image>("HeaderImage").SetColor(*header);
  auto& tiled = Child<Image>("TiledBackground");
  tiled.GetNode().SetActive(!images.BackgroundSprite.empty());
  if (!images.BackgroundSprite.empty()) tiled.SetSprite(images.BackgroundSprite);
}

void SuperCashDeliveryInstantBuyView::SetBadgeDescription(const std::string& text) {
  Child("Badge").SetActive(!text.empty());
  Child<Label>("Badge/Text").SetText(text);
}

void SuperCashDeliveryInstantBuyView::SetRemainingTime(std::int64_t seconds) {
  timer_.SetRemainingTime(NumberFormatter::ConvertTimeToLongString(static_cast<double>(seconds)));
}

void SuperCashDeliveryInstantBuyView::SetItemVisuals(InstantBuyGridConsumableView& slot,
                                                     const InstantBuyGridConsumableViewData& data) {
  slot.ConsumableVisual.GetNode().SetActive(!data.ConsumableSprite.empty());
  if (!data.ConsumableSprite.empty()) slot.ConsumableVisual.SetSprite(data.ConsumableSprite);
  slot.AmountText.SetText(data.Description);
  // Passed on even when empty, so that each fill sets the ribbon anew; one-time super cash comes
  // with no duration.
  slot.SetDuration(data.Duration);
}

// The order of the checks matters: unknown items and items with kind texts leave before the
// counter is looked at. The other way round, such an item that does not count as super cash would
// throw instead of going without a slot.
std::optional<InstantBuyGridConsumableViewData> DailyDeliveryConsumableCreationStrategy::SlotData(
    const IapPackageLine& package) const {
  IConsumableItem* entry = items_.GetConsumableItem(package.ItemId);
  // An item that this game does not know is not granted either.
  if (!entry) return std::nullopt;
  const IConsumable& item = entry->Consumable();
  // A feature's item in a delivery shows by the feature's own views, as a VIP delivery's super manager does.
  if (item.KindTexts()) return std::nullopt;
  if (item.Counter() != HudResourceType::SuperCash) {
    throw ArgumentOutOfRangeError(
        Format("No daily delivery setup for consumable of type {0} exists!", EnumName(item.Type())));
  }
  if (!item.IsDaily()) {
    return InstantBuyGridConsumableViewData{
        .ConsumableSprite = sprites_.GetConsumableSprite(item.Id()),
        .Description = ConsumableTexts::GetSuperCashDeliveryConsumableText(item, package.Amount, false),
    };
  }
  return InstantBuyGridConsumableViewData{
      .ConsumableSprite = sprites_.GetConsumableSprite(item.Id()),
      .Description = ConsumableTexts::GetSuperCashDeliveryConsumableText(item, package.Amount, true),
      .Duration = ConsumableTexts::GetTotalSuperCashDeliveryRibbonText(item, package.Amount),
  };
}

void DailyDeliveryConsumableCreationStrategy::CreateConsumables(const IIapOffer& offer,
                                                                SuperCashDeliveryInstantBuyView& view, const Node*,
                                                                ICustomLifecycle&) {
  const std::vector<IapPackageLine>& packages = offer.Packages();
  const auto& slots = view.Consumables();
  // A slot keeps the index of its package: if the first of two packages gives no data, slot 0 is
  // hidden and the second package still goes to slot 1. With one package, slot 1 is hidden.
  for (std::size_t index = 0; index < slots.size(); ++index) {
    InstantBuyGridConsumableView& slot = *slots[index];
    const std::optional<InstantBuyGridConsumableViewData> data =
        index < packages.size() ? SlotData(packages[index]) : std::nullopt;
    slot.GetNode().SetActive(data.has_value());
    if (!data) continue;
    view.SetItemVisuals(slot, *data);
    // The card says all there is to say of super cash.
    slot.InfoButton.GetNode().SetActive(false);
  }
}

Observable<bool> DailyDeliveryInstantBuyControllerFactory::Create(IIapOffer& offer, Node& parent, IDisposer& disposer) {
  auto& card = Instantiate<SuperCashDeliveryInstantBuyView>("offers/delivery_card", parent);
  card.GetNode().DestroyWith(disposer);
  // The disposer goes in twice: Make ties the controller to it, and the controller hangs its own
  // subscriptions on it. The null is the tooltip boundary, not needed here because the info
  // buttons are hidden.
  auto& controller = Make<InstantBuyOfferController<SuperCashDeliveryInstantBuyView>>(disposer, services_, slots_,
                                                                                      offer, card, nullptr, disposer);
  return controller.Visibility();
}

}  // namespace lw
