/*
 * Builds the cards of a shop category and keeps them in step with their offers. CreateOfferTiles
 * picks the offers of one category, and CreateOfferTile waits until an offer is first visible
 * before it makes a card. A normal card is filled once from the settings and packages, then
 * follows streams for visibility, time and stock until the disposer ends them; an instant-buy card
 * is handed to a controller instead. Settings come from the picture configuration where it has an
 * entry for the offer, and otherwise from the offer data service, which may be null.
 */
#include "shop/offer_views/offer_previews.h"

#include <algorithm>
#include <iterator>

#include "shop/offer_views/instant_buy.h"

#include "analytics/purchase_interaction.h"
#include "engine/core/process_wide.h"
#include "framework/events/event_bus.h"
#include "items/consumables/consumable_texts.h"
#include "items/items_interfaces.h"
#include "localization/script_localization.h"
#include "shop/offer_kinds.h"
#include "shop/offer_views/multiplier_badge.h"
#include "shop/shop_interfaces.h"
#include "ui/widgets/ui_clock.h"
#include "utility/formatting/number_formatter.h"
#include "utility/logging/logger.h"
#include "utility/text/colors.h"
#include "utility/text/text_helpers.h"

namespace lw {

std::string PreviewStockText(std::int64_t currentStock, std::int64_t availableStock) {
  return ScriptLocalization::Get(
      "OfferStock", RichTextStringHelper::Colorize(std::to_string(currentStock), VTLColor::Yellow), availableStock);
}

// The cast gives null for an offer without the stock interface, and the settings are then not
// asked at all. The result points into the offer itself, so it must not be used after the offer is
// gone.
ILimitedStockOffer* PreviewStock(IIapOffer& offer, const IOfferDataService* offerData) {
  auto* limited = dynamic_cast<ILimitedStockOffer*>(&offer);
  const bool shown =
      limited && (limited->HasStock() || (offerData && offerData->GetOfferData(offer.Id()).AlwaysDisplayStock));
  return shown ? limited : nullptr;
}

Observable<bool> PreviewVisibility(IIapOffer& offer, bool staysWhenBought, bool inOfferSet, bool forced) {
  auto* limited = dynamic_cast<ITimeLimitedOffer*>(&offer);
  // An offer without a time limit gets a constant true, so the combination below has a value from
  // all four sources. DistinctUntilChanged turns a countdown of 3, 2, 1, 0 into one true and one
  // false, which spares the combination a run for each second.
  const Observable<bool> hasTime =
      limited
          ? limited->RemainingSeconds().Select([](std::int64_t seconds) { return seconds > 0; }).DistinctUntilChanged()
          : Observable<bool>::Return(true);
  return CombineLatest(offer.IsPurchasable(), offer.IsAlreadyBought(), offer.Enabled(), hasTime,
                       [=](bool purchasable, bool bought, bool enabled, bool timeLeft) {
                         // The order of these tests matters. A forced offer skips the purchase and
                         // time tests, but once disabled it falls through to the normal rules.
                         if (forced && enabled) return true;
                         if (purchasable) return true;
                         if (!staysWhenBought || !bought) return false;
                         // Reached by a bought offer that is to stay. Enabled with 0 seconds left
                         // it hides; disabled, the time no longer counts, and it shows unless it
                         // belongs to an offer set.
                         return enabled ? timeLeft : !inOfferSet;
                       });
}

bool PreviewForcedVisible(const IIapOffer& offer, const OfferKinds& kinds) {
  // Kinds marked CardOnlyWhenSold are exempt from the switch and keep following the normal rules.
  return OfferPreviews::ForceEnableOffers() && !kinds.Of(offer.IapType()).CardOnlyWhenSold;
}

void ShopOfferView::SetupContent(const OfferImages& images) {
  // A colour that does not parse leaves the one the image already has.
  if (auto border = Color::Parse(images.BorderColor)) Child<Image>("Border").SetColor(*border);
  if (auto header = Color::Parse(images.HeaderColor)) Child<Image>("TitleImage").SetColor(*header);
  if (auto glow = Color::Parse(images.ShopGlowColor)) {
    auto& gradient = Child<Image>("Gradient");
    // The gradient keeps its own alpha; the configured glow supplies just the hue.
    gradient.SetColor(glow->WithAlpha(gradient.GetColor().A));
  }
  auto& character = Child<Image>("Character");
  character.GetNode().SetActive(!images.HeaderSprite.empty());
  if (!images.HeaderSprite.empty()) character.SetSprite(images.HeaderSprite);
  // A scale of 0 counts as not set and becomes 1, since a real 0 would shrink the character to
  // nothing.
  character.GetNode().SetScale(images.CharacterOfferScale == 0 ? 1.0f : static_cast<float>(images.CharacterOfferScale));
}

void ShopOfferView::SetFeatured(const std::string& sprite, const std::string& text) {
  Child("Featured").SetActive(!sprite.empty());
  if (!sprite.empty()) Child<Image>("Featured/Picture").SetSprite(sprite);
  Child<Label>("Featured/Text").SetText(text);
}

void ShopOfferView::SetSecondConsumable(const std::string& sprite, const std::string& text) {
  SetSlot("Consumables/SecondConsumable", sprite, text);
}

void ShopOfferView::SetThirdConsumable(const std::string& sprite, const std::string& text) {
  SetSlot("Consumables/ThirdConsumable", sprite, text);
}

// The name doubles as a path prefix, so "Consumables/SecondConsumable" leads to its "/Picture" and
// "/Text" children. With an empty sprite the slot is switched off and its old picture and text are
// left untouched.
void ShopOfferView::SetSlot(const char* name, const std::string& sprite, const std::string& text) {
  Node& slot = Child(name);
  slot.SetActive(!sprite.empty());
  if (sprite.empty()) return;
  Child<Image>(std::string(name) + "/Picture").SetSprite(sprite);
  Child<Label>(std::string(name) + "/Text").SetText(text);
}

void ShopOfferView::SetRemainingTime(std::int64_t seconds) {
  Timer.SetRemainingTime(NumberFormatter::ConvertTimeToLongString(static_cast<double>(seconds)));
}

void ShopOfferView::SetBadgeDescription(const std::string& text) {
  Child("Badge").SetActive(!text.empty());
  Child<Label>("Badge/Text").SetText(text);
}

// A badge that already sits in the slot is spared by the loop, so passing the same one again does
// not destroy it before it is attached.
void ShopOfferView::SetMultiplierBadge(MultiplierBadgeView* badge) {
  Node& slot = Child("EmptyMultiplierBadge");
  for (Node* child : slot.Children()) {
    if (!badge || child != &badge->GetNode()) child->Destroy();
  }
  if (badge) badge->GetNode().SetParent(slot);
}

void ShopOfferView::SetIsBoughtState(bool bought) {
  // A new card starts as not owned, so a first call with false returns here. Without this the
  // lines below would switch on the featured and badge nodes that Fill had hidden for want of
  // content.
  if (bought == owned_) return;
  owned_ = bought;
  GetNode().SetHeight(bought ? 36 : defaultHeight_);
  Child("Character").SetActive(!bought);
  Child("Featured").SetActive(!bought);
  Child("Consumables").SetActive(!bought);
  // The timer is hidden here but not shown again on the way back: ShowTimeLimit does that with the
  // next second. It also checks owned_, so a tick cannot bring the timer back on an owned card.
  if (bought) Timer.SetVisible(false);
  Child("Badge").SetActive(!bought);
  Child("EmptyMultiplierBadge").SetActive(!bought);
  Child("Bought").SetActive(bought);
}

OfferPreviews::OfferPreviews(IIapOfferModelProvider& offers, const OfferViewsConfig& config,
                             IOfferImagesService* images, IOfferDataService* offerData,
                             IConsumableSpriteService& sprites, IPurchaseInteractionTrackingService& tracking,
                             IFullscreenOfferDoor& offerDoor, IMultiplierBadgeFactory& badges,
                             const InstantBuyOfferServices& instantBuy,
                             IConsumableCreationStrategy<InstantBuyShopOfferView>& instantBuySlots,
                             IConsumableItemModelPool& items, IUiClockPool& clocks, ILogger& logger)
    : offers_(offers),
      pictures_(config, images),
      offerData_(offerData),
      sprites_(sprites),
      tracking_(tracking),
      offerDoor_(offerDoor),
      badges_(badges),
      instantBuy_(instantBuy),
      instantBuySlots_(instantBuySlots),
      items_(items),
      clocks_(clocks),
      logger_(logger) {}

// Returns a reference to one value for the whole process, so tools write through it. Shown reads
// it when it builds a stream and the stream keeps that value; flipping the switch later leaves
// existing streams as they were.
bool& OfferPreviews::ForceEnableOffers() {
  struct Switch {
    bool On = false;
  };
  return ProcessWide<Switch>().On;
}

// The picture configuration wins over the service. With neither, the offer falls into category
// None.
ShopCategoryType OfferPreviews::CategoryOf(const IIapOffer& offer) const {
  if (const auto* entry = pictures_.Entry(offer.Id())) return entry->Category;
  return offerData_ ? offerData_->GetOfferCategory(offer.Id()) : ShopCategoryType::None;
}

bool OfferPreviews::StaysWhenBought(const IIapOffer& offer) const {
  if (const auto* entry = pictures_.Entry(offer.Id())) return entry->ShouldStayInShopWhenPurchased;
  return offerData_ && offerData_->GetOfferData(offer.Id()).ShouldStayInShopWhenPurchased;
}

bool OfferPreviews::IsInstantBuy(const IIapOffer& offer) const {
  // The offers of the configuration's pictures (the doublers) sell through their full-screen panel.
  return !pictures_.Entry(offer.Id()) && offerData_ && offerData_->GetOfferData(offer.Id()).IsInstantBuyOffer;
}

// Keeps the provider's order, which is also the order in which CreateOfferTiles handles the
// offers. The pointers are borrowed from the provider.
std::vector<IIapOffer*> OfferPreviews::OffersOf(ShopCategoryType category) const {
  std::vector<IIapOffer*> held;
  std::ranges::copy_if(offers_.IapOffers(), std::back_inserter(held),
                       [this, category](const IIapOffer* offer) { return CategoryOf(*offer) == category; });
  return held;
}

Observable<bool> OfferPreviews::CreateOfferTiles(ShopCategoryType category, Node& offers, Node& items,
                                                 IDisposer& disposer) {
  std::vector<Observable<bool>> shown;
  for (IIapOffer* offer : OffersOf(category)) shown.push_back(CreateOfferTile(*offer, offers, items, disposer, {}));
  // An empty category gets a definite false instead of a combination of no streams.
  if (shown.empty()) return Observable<bool>::Return(false);
  // True while at least one offer is visible: false, true, false gives true. This follows the
  // offers' visibility and does not look at the cards.
  return CombineLatest(shown).Select(
      [](const std::vector<bool>& each) { return std::ranges::find(each, true) != each.end(); });
}

// The card is made lazily. First lets a single true through, so an offer gets at most one card
// from a call, and one that never becomes visible gets none. Later hiding and showing is left to
// the card. The nodes and the disposer are captured by reference and must live as long as the
// subscription.
Observable<bool> OfferPreviews::CreateOfferTile(IIapOffer& offer, Node& offers, Node& items, IDisposer& disposer,
                                                Callback<void(Node&)> made) {
  const Observable<bool> shown = Shown(offer);
  shown.First([](bool show) { return show; })
      .Subscribe(disposer, [this, &offer, &offers, &items, &disposer, made](bool) {
        // The two kinds have different parents: instant-buy cards go under offers, the others
        // under items.
        Node& card =
            IsInstantBuy(offer) ? CreateInstantBuyCard(offer, offers, disposer) : CreateCard(offer, items, disposer);
        // Runs when the card exists, which may be long after CreateOfferTile has returned, or
        // never.
        if (made) made(card);
      });
  return shown;
}

// What the cards follow themselves too, from the offer's flags alone.
Observable<bool> OfferPreviews::Shown(IIapOffer& offer) const {
  return PreviewVisibility(offer, StaysWhenBought(offer), CategoryOf(offer) == ShopCategoryType::OfferSet,
                           PreviewForcedVisible(offer, instantBuy_.Kinds))
      .DistinctUntilChanged();
}

// Fill and the Follow methods are not used for this kind; the controller receives the offer and
// the card. Card and controller are both tied to the disposer, so they end together.
Node& OfferPreviews::CreateInstantBuyCard(IIapOffer& offer, Node& parent, IDisposer& disposer) {
  auto& card = Instantiate<InstantBuyShopOfferView>("offers/instant_card", parent);
  card.GetNode().DestroyWith(disposer);
  Make<InstantBuyOfferController<InstantBuyShopOfferView>>(disposer, instantBuy_, instantBuySlots_, offer, card,
                                                           nullptr, disposer);
  return card.GetNode();
}

Node& OfferPreviews::CreateCard(IIapOffer& offer, Node& parent, IDisposer& disposer) {
  auto& card = Instantiate<ShopOfferView>("offers/card", parent);
  card.GetNode().DestroyWith(disposer);
  // Must come before the subscription below. Fill switches the featured item and the badge on from
  // their content, which would undo a bought state applied earlier.
  Fill(card, offer);
  Shown(offer).Subscribe(disposer, [&card, &offer](bool show) {
    card.GetNode().SetActive(show);
    card.SetIsBoughtState(offer.IsAlreadyBought().Value());
  });
  card.SpecialItemButton.OnClick().Subscribe(disposer, [this, &offer] {
    // An interaction is recorded only if the panel really opened.
    if (!offerDoor_.Open(offer.Id())) return;
    tracking_.Record(InteractionMidPoint::OfferBanner, tracking_.DataGenerator().OfferInteractionData(offer.Id()));
  });
  FollowCountdown(card, offer, disposer);
  FollowStock(card, offer, disposer);
  return card.GetNode();
}

// While the offer has time left; the clock ticks with each second after the first.
void OfferPreviews::FollowCountdown(ShopOfferView& card, IIapOffer& offer, IDisposer& disposer) const {
  auto* limited = dynamic_cast<ITimeLimitedOffer*>(&offer);
  // HideTimer affects the display alone; the offer's remaining time still counts in
  // PreviewVisibility.
  if (!limited || (offerData_ && offerData_->GetOfferData(offer.Id()).HideTimer)) {
    card.ShowTimeLimit(false);
    return;
  }
  limited->RemainingSeconds().Subscribe(disposer, [&card](std::int64_t seconds) {
    card.SetRemainingTime(seconds);
    card.ShowTimeLimit(seconds > 0);
  });
  TickingClock(clocks_, card.Timer.ClockParent, limited->RemainingSeconds(), disposer);
}

void OfferPreviews::FollowStock(ShopOfferView& card, IIapOffer& offer, IDisposer& disposer) const {
  // Decided once, when the card is made; a later change of HasStock does not add or remove the
  // line. The total is read again with each new stock value.
  ILimitedStockOffer* limited = PreviewStock(offer, offerData_);
  card.SetStockTextActive(limited != nullptr);
  if (!limited) return;
  limited->CurrentStock().Subscribe(disposer, [&card, limited](std::int64_t stock) {
    card.SetStockText(PreviewStockText(stock, limited->AvailableStock()));
  });
}

void OfferPreviews::Fill(ShopOfferView& card, const IIapOffer& offer) const {
  if (const OfferImages* images = pictures_.Find(offer.Id())) card.SetupContent(*images);
  card.SetTitle(offer.LocalizedName());
  const bool doubler = offer.IapType() == IapType::DoubleCash || offer.IapType() == IapType::DoubleIdleCash;
  // An offer without packages is logged and loses its featured item, but still gets its title,
  // badges and visibility. FillConsumables then finds no index in range and hides both slots.
  if (offer.Packages().empty()) {
    logger_.Error("Offer with Id:{0} doesn't have any consumables", offer.Id());
    card.SetFeatured("", "");
  } else {
    const IapPackageLine& first = offer.Packages()[0];
    // The doublers have no item of the table: they last for ever.
    const IConsumableItem* item = doubler ? nullptr : items_.GetConsumableItem(first.ItemId);
    // The text falls back in steps: a description for a known item, the lasting-boost term for a
    // doubler, and otherwise the bare amount, so 5 becomes "x 5".
    card.SetFeatured(sprites_.GetConsumableSprite(first.ItemId),
                     item ? ConsumableTexts::GetFeaturedOfferPreviewItemDescription(item->Consumable(), first.Amount)
                     : doubler ? ScriptLocalization::Get("BoostForever")
                               : "x " + std::to_string(first.Amount));
  }
  FillConsumables(card, offer);
  card.SetBadgeDescription(doubler ? ScriptLocalization::Get("ActiveInAllMines") : "");
  card.SetMultiplierBadge(ShowsBadge(offer) ? &badges_.CreateMultiplierBadge(true, offer, card.GetNode()) : nullptr);
}

// The second and third items, each with its amount; a doubler shows none, and an offer of two items no third.
void OfferPreviews::FillConsumables(ShopOfferView& card, const IIapOffer& offer) const {
  const auto& packages = offer.Packages();
  // The offer's type can overrule the number of packages. DoubleIdleCash counts as one item, which
  // empties both slots; DoubleCash counts as two, which empties the third.
  const bool one = packages.size() == 1 || offer.IapType() == IapType::DoubleIdleCash;
  const bool two = packages.size() == 2 || offer.IapType() == IapType::DoubleCash;
  const auto slot = [&](std::size_t index) -> std::pair<std::string, std::string> {
    // The range test keeps packages[index] valid, also for an empty list. The empty pair returned
    // here has an empty sprite, which makes SetSlot hide the slot.
    if (one || index >= packages.size() || (two && index == 2)) return {};
    const IConsumableItem* item = items_.GetConsumableItem(packages[index].ItemId);
    if (!item) return {};
    const IConsumable& consumable = item->Consumable();
    // For these two kinds the amount is a number of pieces put after the plain description, as in
    // " x3"; for the others the text helper works the amount in itself.
    const bool timed = consumable.Type() == ConsumableType::Boost || consumable.Type() == ConsumableType::InstantCash;
    return {sprites_.GetConsumableSprite(consumable.Id()),
            timed ? ConsumableTexts::GetSimpleDescription(consumable) + " x" + std::to_string(packages[index].Amount)
                  : ConsumableTexts::GetFeaturedOfferPreviewItemDescription(consumable, packages[index].Amount)};
  };
  const auto [secondSprite, secondText] = slot(1);
  card.SetSecondConsumable(secondSprite, secondText);
  const auto [thirdSprite, thirdText] = slot(2);
  card.SetThirdConsumable(thirdSprite, thirdText);
}

bool OfferPreviews::ShowsBadge(const IIapOffer& offer) const {
  // A factor of exactly 1 earns no badge. The offer then needs pictures with a badge term of their
  // own, and one without pictures has none.
  if (offer.Product().ValueFactor > 1) return true;
  const OfferImages* images = pictures_.Find(offer.Id());
  return images && !images->CustomBadgeLocaTerm.empty();
}

}  // namespace lw
