/*
 * Fills a shop section with one card for each offer that sells a super manager, either in the
 * regular sale or in the pre-sale, as the template argument decides. Fill picks the offers and
 * AddCard builds and wires a card, returning whether it is visible; Fill merges these into the
 * visibility of the section. The cards and their subscriptions are tied to the owner passed in,
 * and the handlers hold the offers by reference, so the offers must outlive it.
 */
#include "features/mainland/super_managers/shop/super_manager_cards.h"

#include <algorithm>
#include <vector>

#include "analytics/purchase_interaction.h"
#include "features/mainland/super_managers/shop/super_manager_offers.h"
#include "features/mainland/super_managers/super_managers_interfaces.h"
#include "framework/events/event_bus.h"
#include "items/items_interfaces.h"
#include "localization/script_localization.h"
#include "shop/offer_views/offer_views_interfaces.h"
#include "shop/offers/offers_interfaces.h"
#include "shop/shop_events.h"
#include "utility/formatting/number_formatter.h"

namespace lw {

void SuperManagerOfferCardView::Show(const std::string& title, const std::string& portrait, const std::string& name,
                                     const std::string& rarity) {
  Child<Label>("Title").SetText(title);
  Child<Image>("Portrait").SetSprite(portrait);
  Child<Label>("Name").SetText(name);
  Child<Label>("Rarity").SetText(rarity);
}

void SuperManagerOfferCardView::SetRemainingTime(std::optional<std::int64_t> seconds) {
  // The timer is hidden both for an offer without a time limit and for one that has run down to 0.
  Child("Timer").SetActive(seconds.has_value() && *seconds > 0);
  if (seconds) {
    Child<Label>("Timer/RemainingTime")
        .SetText(NumberFormatter::ConvertTimeToLongString(static_cast<double>(*seconds)));
  }
}

// Returns the manager's id when the offer is of this section's type, and nothing otherwise, which
// is how Fill skips unrelated offers in the shared list. The type is chosen at compile time from
// Kind.
template <ShopCategoryType Kind>
std::optional<int> SuperManagerShopSectionContent<Kind>::SuperManagerSold(IIapOffer& offer) {
  if constexpr (Kind == ShopCategoryType::SuperManager) {
    if (const auto* sold = dynamic_cast<SuperManagerOfferModel*>(&offer)) return sold->SuperManagerId();
  } else {
    if (const auto* sold = dynamic_cast<SuperManagerPreSaleOfferModel*>(&offer)) return sold->SuperManagerId();
  }
  return std::nullopt;
}

template <ShopCategoryType Kind>
Observable<bool> SuperManagerShopSectionContent<Kind>::Fill(Node& section, Node&, IDisposer& owner) {
  std::vector<Observable<bool>> shown;
  for (IIapOffer* offer : offers_.IapOffers()) {
    if (const std::optional<int> superManager = SuperManagerSold(*offer))
      shown.push_back(AddCard(*offer, *superManager, section, owner));
  }
  // Without a card there is nothing to combine, so the section is reported hidden for good.
  if (shown.empty()) return ReadOnlyProperty<bool>::Constant(false);
  // One visible card is enough: false, true, false shows the section.
  return CombineLatest(shown).Select(
      [](const std::vector<bool>& each) { return std::ranges::find(each, true) != each.end(); });
}

template <ShopCategoryType Kind>
Observable<bool> SuperManagerShopSectionContent<Kind>::AddCard(IIapOffer& offer, int superManagerId, Node& section,
                                                               IDisposer& owner) {
  auto& card = Instantiate<SuperManagerOfferCardView>("offers/super_manager_card", section);
  card.GetNode().DestroyWith(owner);
  // A manager may have no consumable of its own; the card then falls back to the generic super
  // manager sprite.
  const std::optional<int> item = items_.SuperManagerConsumableId(superManagerId);
  card.Show(
      ScriptLocalization::Get(Kind == ShopCategoryType::SuperManager ? "OfferSuperManager"
                                                                     : "OfferSuperManagerPreSale"),
      item ? sprites_.GetConsumableSprite(*item) : sprites_.GetGenericConsumableSprite(ConsumableType::SuperManager),
      ScriptLocalization::Get(superManagers_.GetNameTermKey(superManagerId)),
      ScriptLocalization::Get("RarityType" + EnumName(superManagers_.GetRarity(superManagerId))));
  // The time limit is a separate interface that an offer may or may not implement, hence the cast
  // at run time.
  if (auto* timed = dynamic_cast<ITimeLimitedOffer*>(&offer)) {
    timed->RemainingSeconds().Subscribe(owner, [&card](std::int64_t seconds) { card.SetRemainingTime(seconds); });
  } else {
    card.SetRemainingTime(std::nullopt);
  }
  // The localized price is read once the store has initialized, so until then the card has no
  // price text from here.
  store_.Initialized().IfTrue().Subscribe(
      owner, [this, &card, &offer] { card.SetPrice(storeState_.GetMetaData(offer).LocalizedPriceString); });
  card.BuyButton.OnClick().Subscribe(owner, [this, &offer] {
    store_.PurchaseProduct(offer);
    // Reports the click itself: it is published without looking at how the purchase went.
    bus_.Publish(
        IapImpressionEvent{offer.Product(), storeState_.GetMetaData(offer), EnumName(IapImpressionType::ClickToBuy)});
  });
  card.OpenButton.OnClick().Subscribe(owner, [this, &offer] {
    // An offer that did not open is not recorded as an interaction.
    if (!offerDoor_.Open(offer.Id())) return;
    tracking_.Record(InteractionMidPoint::OfferBanner, tracking_.DataGenerator().OfferInteractionData(offer.Id()));
  });
  // A card for sale shows only while the store prices it.
  const Observable<bool> shown =
      CombineLatest(store_.Initialized(), offer.IsPurchasable(), [this, &offer](bool ready, bool purchasable) {
        // The order spares the price lookup until the store is ready and the offer can be bought.
        // An empty price string keeps the card hidden.
        return ready && purchasable && !storeState_.GetMetaData(offer).LocalizedPriceString.empty();
      }).DistinctUntilChanged();
  // The card and the section follow the same stream, so the section cannot count a card as visible
  // by another rule than the card uses.
  shown.Subscribe(owner, [&card](bool visible) { card.GetNode().SetActive(visible); });
  return shown;
}

// The member templates are defined in this source file, so other files can link against just the
// kinds instantiated here. A further category needs its own line, and also its own branch in
// SuperManagerSold, where anything but SuperManager is treated as the pre-sale.
template class SuperManagerShopSectionContent<ShopCategoryType::SuperManager>;
template class SuperManagerShopSectionContent<ShopCategoryType::SuperManagerPreSale>;

}  // namespace lw
