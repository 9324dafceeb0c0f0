/*
 * Runs the cards that sell an offer from their own buy button, and draws the shop's version of
 * such a card. The controller listens to the offer's flags; whenever they say the card is visible,
 * it refills the whole card through the view's setters and lets a strategy fill the item slots.
 * Taps go the other way, from the button through a readiness check to the store, or to an
 * immediate grant for a free offer. The shop card remembers whether it is owned, and several
 * setters consult that, so the owned state has to be set before the rest of a refill.
 */
#include "shop/offer_views/instant_buy.h"

#include <cmath>

#include "analytics/purchase_interaction.h"
#include "backend/backend_events.h"
#include "framework/events/event_bus.h"
#include "framework/lifetime/disposer.h"
#include "items/consumables/consumable_texts.h"
#include "localization/script_localization.h"
#include "shop/offer_views/delivery_card.h"
#include "shop/offer_views/offer_previews.h"
#include "shop/shop_events.h"
#include "shop/shown_price.h"
#include "shop/strike_through_price.h"
#include "ui/widgets/ui_clock.h"
#include "utility/formatting/number_formatter.h"
#include "utility/text/format.h"
#include "utility/text/inline_sprites.h"

namespace lw {
namespace {

constexpr Color White{1, 1, 1, 1};
constexpr Color Black{0, 0, 0, 1};

// `share` of `to`, the rest of `from`; the alpha of `from`.
Color Mix(Color from, Color to, float share) {
  // Linear and not clamped: a share of 0 keeps `from`, 1 gives `to`, and 0.8 from 0.5 towards 1
  // gives 0.9.
  const auto mix = [share](float a, float b) { return a + (b - a) * share; };
  return {mix(from.R, to.R), mix(from.G, to.G), mix(from.B, to.B), from.A};
}

// An empty name hides the image and leaves its last sprite in place, unseen until a later call
// sets a new one.
void SetCardPicture(Image& image, const std::string& sprite) {
  image.GetNode().SetActive(!sprite.empty());
  if (!sprite.empty()) image.SetSprite(sprite);
}

// Only boosts get a ribbon text; for other types the empty string stands for no duration.
std::string DurationText(const IConsumable& item) {
  return item.Type() == ConsumableType::Boost ? ConsumableTexts::GetConsumableDuration(item) : std::string();
}

}  // namespace

void InstantBuyShopOfferView::SetIsBoughtState(bool owned) {
  // Stored first, because the two setters called at the end read it.
  owned_ = owned;
  GetNode().SetHeight(owned ? OwnedSize : DefaultSize);
  Child("Sellable").SetActive(!owned);
  // The character flag comes from the last SetupContent, so before any pictures are set the
  // character stays hidden.
  Child("Character").SetActive(!owned && hasCharacter_);
  Child("Shiny").SetActive(!owned);
  if (owned) {
    // These are only switched off here. When the card is for sale again, the badge, ribbon and
    // one-time mark are decided by the later steps of the controller's refill.
    for (const char* marker : {"Badge", "DiscountRibbon", "OneTimeDeal", "StockTextBackground"})
      Child(marker).SetActive(false);
  }
  Child("Owned").SetActive(owned);
  Child("DarkenedHeader").SetActive(owned);
  // Sends the remembered wishes through their setters again, so that a tag or timer hidden by
  // ownership comes back when the card is no longer owned.
  SetPurchaseBonusTagVisible(bonusTag_);
  ShowTimeLimit(timeLimit_);
}

void InstantBuyShopOfferView::SetupContent(const OfferImages& images) {
  if (auto border = Color::Parse(images.BorderColor)) {
    Child<Image>("Border").SetColor(*border);
    // The slots keep their light face, edged in the border's colour.
    for (const auto* grid : {&big_, &medium_, &small_}) {
      for (InstantBuyGridConsumableView* slot : *grid) slot->Frame.SetColor(Mix(*border, White, 0.8f));
    }
  }
  // The title's band stands out a little darker than the card.
  if (auto header = Color::Parse(images.HeaderColor)) Child<Image>("TitleImage").SetColor(Mix(*header, Black, 0.22f));
  if (auto background = Color::Parse(images.BgGradientColor)) Child<Image>("Background").SetColor(*background);
  // The picture made for the shop panel wins; the general background is the fallback, and with
  // neither the tiled layer is hidden.
  const std::string& tiled =
      images.BackgroundShopPanelSprite.empty() ? images.BackgroundSprite : images.BackgroundShopPanelSprite;
  SetCardPicture(Child<Image>("TiledBackground"), tiled);
  if (auto glow = Color::Parse(images.ShopGlowColor)) {
    auto& gradient = Child<Image>("Gradient");
    // Takes only the hue of the glow and keeps the gradient's present alpha, so the fade survives
    // repeated refills.
    gradient.SetColor(glow->WithAlpha(gradient.GetColor().A));
  }
  // An offer without a picture of its own for the card shows its panel's character.
  auto& character = Child<Image>("Character");
  const std::string& sprite = images.ShopPanelSprite.empty() ? images.HeaderSprite : images.ShopPanelSprite;
  hasCharacter_ = !sprite.empty();
  SetCardPicture(character, sprite);
  // A scale of 0 counts as not set and becomes 1, since the character would otherwise shrink to
  // nothing.
  character.GetNode().SetScale(images.CharacterOfferScale == 0 ? 1.0f : static_cast<float>(images.CharacterOfferScale));
  // Counted from the template's place, not the current one, so refills do not add up: with a
  // template x of 10 and an offset of 5, x is 15 after every call.
  character.GetNode().SetPosition(characterPlace_ + Vec2{static_cast<float>(images.CharacterOfferXPosition),
                                                         static_cast<float>(images.CharacterOfferYPosition)});
  // SetCardPicture has just shown any character with a sprite, so an owned card must hide it
  // again.
  if (owned_) character.GetNode().SetActive(false);
}

void InstantBuyShopOfferView::SetBadgeDescription(const std::string& text) {
  // In a refill this runs after the owned state has hidden the badge, so without the check an
  // owned card would get it back.
  Child("Badge").SetActive(!text.empty() && !owned_);
  Child<Label>("Badge/Text").SetText(text);
}

void InstantBuyShopOfferView::SetPurchaseBonusTagVisible(bool visible) {
  // The wish is kept even while the owned card hides the tag, for SetIsBoughtState to apply later;
  // ShowTimeLimit does the same.
  bonusTag_ = visible;
  Child("PurchaseBonusTag").SetActive(visible && !owned_);
}

void InstantBuyShopOfferView::ShowTimeLimit(bool visible) {
  timeLimit_ = visible;
  timer_.SetVisible(visible && !owned_);
}

void InstantBuyShopOfferView::SetRemainingTime(std::int64_t seconds) {
  timer_.SetRemainingTime(NumberFormatter::ConvertTimeToLongString(static_cast<double>(seconds)));
}

void InstantBuyShopOfferView::SetItemVisuals(InstantBuyGridConsumableView& slot,
                                             const InstantBuyGridConsumableViewData& data) {
  SetCardPicture(slot.ConsumableVisual, data.ConsumableSprite);
  slot.AmountText.SetText(data.Description);
  slot.SetDuration(data.Duration);
}

void InstantBuyShopOfferView::SetDiscount(bool shown, const std::string& discountText,
                                          const std::string& strikeThroughPrice) {
  Child("DiscountRibbon").SetActive(shown && !owned_);
  Child<Label>("DiscountRibbon/DiscountText").SetText(discountText);
  // Needs no check for ownership, as this text sits under the Sellable node, which an owned card
  // switches off.
  Child("Sellable/StrikeThroughPriceText").SetActive(shown);
  Child<Label>("Sellable/StrikeThroughPriceText").SetText(strikeThroughPrice);
  // Has to come after SetBadgeDescription, which would show the badge again. Without a discount
  // the badge is left as that call set it.
  if (shown) Child("Badge").SetActive(false);
}

std::vector<InstantBuyConsumableCreationStrategy::Entry> InstantBuyConsumableCreationStrategy::Entries(
    const IIapOffer& offer) const {
  std::vector<Entry> entries;
  for (const IapPackageLine& package : offer.Packages()) {
    const auto type = static_cast<ConsumableType>(package.Type);
    if (type == ConsumableType::DoubleIdleCash || type == ConsumableType::DoubleCash) {
      // Doublers are told by the package's type and never looked up in the item pool; their null
      // item later means no info button.
      entries.push_back(
          {{sprites_.GetConsumableSprite(package.ItemId), ConsumableTexts::GetPermanentDoubleText(), ""}, nullptr});
    } else if (IConsumableItem* entry = items_.GetConsumableItem(package.ItemId)) {
      // Only the items that this game knows; a message may name others, which are not granted either.
      IConsumable& item = entry->Consumable();
      entries.push_back({{sprites_.GetConsumableSprite(item.Id()),
                          ConsumableTexts::GetSlotAmountText(item, package.Amount), DurationText(item)},
                         &item});
    }
  }
  // The cash doubler doubles the idle cash too, and says so as one more item.
  if (offer.IapType() == IapType::DoubleCash) {
    // So a cash doubler whose only package is the doubler itself gives two entries, which fill
    // both large slots and bring up the plus sign.
    entries.push_back(
        {{sprites_.GetConsumableSprite(DoubleIdleCashItemId), ConsumableTexts::GetPermanentDoubleText(), ""}, nullptr});
  }
  return entries;
}

std::vector<InstantBuyGridConsumableViewData> InstantBuyConsumableCreationStrategy::SlotData(
    const IIapOffer& offer) const {
  std::vector<InstantBuyGridConsumableViewData> data;
  for (Entry& entry : Entries(offer)) data.push_back(std::move(entry.Data));
  return data;
}

void InstantBuyConsumableCreationStrategy::CreateConsumables(const IIapOffer& offer, InstantBuyShopOfferView& view,
                                                             const Node* tooltipBoundary, ICustomLifecycle& lifecycle) {
  const std::vector<Entry> entries = Entries(offer);
  // Counts all entries, also those that find no slot.
  view.SetConsumableCount(static_cast<int>(entries.size()));
  // A refill may have another number of items than the last one, so both smaller grids and the
  // second large slot are switched off first. From three items on that large slot is not in the
  // list below, and nothing else would hide it.
  view.MediumGrid.SetActive(false);
  view.SmallGrid.SetActive(false);
  view.BigItems()[0]->GetNode().SetActive(true);
  view.BigItems()[1]->GetNode().SetActive(false);
  // The first item always stands large.
  std::vector<InstantBuyGridConsumableView*> slots;
  if (entries.size() < 3) {
    slots = view.BigItems();
  } else {
    // The medium grid has three slots, so with the large one it holds up to four items. Five items
    // take the small grid: one large, four small, and the last two small slots hidden. Of eight
    // items, seven are shown.
    const bool medium = entries.size() <= 4;
    (medium ? view.MediumGrid : view.SmallGrid).SetActive(true);
    slots.push_back(view.BigItems()[0]);
    const auto& rest = medium ? view.MediumItems() : view.SmallItems();
    slots.insert(slots.end(), rest.begin(), rest.end());
  }
  for (std::size_t index = 0; index < slots.size(); ++index) {
    InstantBuyGridConsumableView& slot = *slots[index];
    slot.GetNode().SetActive(index < entries.size());
    if (index >= entries.size()) continue;
    const Entry& entry = entries[index];
    view.SetItemVisuals(slot, entry.Data);
    slot.InfoButton.GetNode().SetActive(entry.Item != nullptr);
    if (!entry.Item) continue;
    // The subscription belongs to the lifecycle that the controller resets before each refill;
    // otherwise one tap would publish an event for every earlier fill too. The item pointer is
    // copied because the entries end with this call, and the arrow's position is read at the tap,
    // so it is right even if the card has moved.
    slot.InfoButton.OnClick().Subscribe(lifecycle, [this, &slot, item = entry.Item, tooltipBoundary] {
      bus_.Publish(ConsumableInfoButtonClickedEvent{
          .TooltipBoundaries = tooltipBoundary, .ArrowPosition = slot.InfoArrow.WorldPosition(), .Consumable = item});
    });
  }
}

void InstantBuyOfferPanelModel::OnFreeCalendarOfferClaimed(int offerId) {
  tracking_.EndRecording(InteractionExitPoint::FreeCalendarOfferClaimed,
                         tracking_.DataGenerator().OfferInteractionData(offerId));
}

template <class TPreviewView>
InstantBuyOfferController<TPreviewView>::InstantBuyOfferController(const InstantBuyOfferServices& with,
                                                                   IConsumableCreationStrategy<TPreviewView>& slots,
                                                                   IIapOffer& offer, TPreviewView& view,
                                                                   const Node* tooltipBoundary, IDisposer& disposer)
    : with_(with),
      slots_(slots),
      offer_(offer),
      view_(view),
      tooltipBoundary_(tooltipBoundary),
      disposer_(disposer),
      consumableLifecycle_(CustomLifecycle::Create(disposer)) {
  // The offer data service may be null; then the offer neither stays after purchase nor counts as
  // part of a set.
  const bool stays = with_.OfferData && with_.OfferData->GetOfferData(offer.Id()).ShouldStayInShopWhenPurchased;
  const bool inOfferSet =
      with_.OfferData && with_.OfferData->GetOfferCategory(offer.Id()) == ShopCategoryType::OfferSet;
  const Observable<bool> flags = PreviewVisibility(offer, stays, inOfferSet, PreviewForcedVisible(offer, with_.Kinds));
  // Outside listeners hear only real changes of visibility, while the card itself below follows
  // every value of the flags.
  visible_ = flags.DistinctUntilChanged();
  // Comes before the subscription to the flags, because it may switch the stock line on without
  // regard to ownership. The first refill of an owned card must come later to hide that line.
  SetupSubscriptions();
  // At every change of a flag, also one that keeps the card: a bought offer that stays turns into its owned card.
  flags.Subscribe(disposer_, [this](bool visible) {
    view_.SetVisible(visible);
    if (visible) SetupView();
  });
}

template <class TPreviewView>
bool InstantBuyOfferController<TPreviewView>::CanBuy() const {
  // Read at every tap and not stored, so a store that becomes ready after the card was made counts
  // at once.
  return with_.Store.IsInitialized().Value() && with_.IapService.Initialized().Value();
}

template <class TPreviewView>
bool InstantBuyOfferController<TPreviewView>::IsFree() const {
  return with_.OfferData && with_.OfferData->GetOfferData(offer_.Id()).IsFree;
}

// Does not check CanBuy itself; the click handler does so before calling. A paid offer is only
// handed to the purchase service here, and the card changes when the offer's flags do.
template <class TPreviewView>
void InstantBuyOfferController<TPreviewView>::BuyOffer() {
  if (!IsFree()) {
    with_.IapService.PurchaseProduct(offer_);
    with_.Bus.Publish(IapImpressionEvent{offer_.Product(), with_.Store.GetMetaData(offer_),
                                         std::string(EnumName(IapImpressionType::ClickToBuy))});
    return;
  }
  // A second tap before the card has followed the first grant would grant it again.
  if (!offer_.IsPurchasable().Value()) return;
  offer_.Buy("");
  with_.Bus.Publish(FreeOfferCollectedEvent{&offer_});
  with_.PanelModel.OnFreeCalendarOfferClaimed(offer_.Id());
}

// Called once, from the constructor. The subscriptions last as long as the disposer, so a second
// call would make each tap buy twice.
template <class TPreviewView>
void InstantBuyOfferController<TPreviewView>::SetupSubscriptions() {
  VtlButton& buy = view_.GetBuyButton();
  // Listens to the button in both its states, so that the banner also answers a tap while the
  // button is not interactable.
  Merge(buy.OnPointerUpAsObservable(), buy.OnPointerUpNonInteractableAsObservable()).Subscribe(disposer_, [this] {
    if (!CanBuy()) with_.Bus.Publish(ConnectivityIssuesBannerEvent{});
  });
  buy.OnClick().Subscribe(disposer_, [this] {
    if (CanBuy()) BuyOffer();
  });
  if (auto* limited = dynamic_cast<ITimeLimitedOffer*>(&offer_);
      limited && !(with_.OfferData && with_.OfferData->GetOfferData(offer_.Id()).HideTimer)) {
    IUiClock& clock = with_.Clocks.GetClock(view_.ClockAnchor(), false, Ease::OutBounce, 0.36f);
    limited->RemainingSeconds().Subscribe(disposer_, [this](std::int64_t seconds) {
      // The text is written before the timer is shown, so it never appears with an old time. At 0
      // seconds the timer is hidden.
      view_.SetRemainingTime(seconds);
      view_.ShowTimeLimit(seconds > 0);
    });
    // Skips the value present at subscription, so the clock ticks for changes only.
    limited->RemainingSeconds().SkipLatestValueOnSubscribe().Subscribe(disposer_, [&clock] { clock.Tick(); });
  } else {
    view_.ShowTimeLimit(false);
  }
  ILimitedStockOffer* limitedStock = PreviewStock(offer_, with_.OfferData);
  view_.SetStockTextActive(limitedStock != nullptr);
  // The return stands after SetStockTextActive, so a card without stock has its line hidden first.
  if (!limitedStock) return;
  limitedStock->CurrentStock().Subscribe(disposer_, [this, limitedStock](std::int64_t stock) {
    view_.SetStockText(PreviewStockText(stock, limitedStock->AvailableStock()));
  });
}

template <class TPreviewView>
void InstantBuyOfferController<TPreviewView>::SetupView() {
  const bool owned = offer_.IsAlreadyBought().Value();
  // First, since the badge, bonus tag and character set below depend on it.
  view_.SetIsBoughtState(owned);
  // Owned wins over free, and free over the store's price, so a free offer already collected reads
  // as owned.
  view_.SetPriceText(owned      ? ScriptLocalization::Get("Owned")
                     : IsFree() ? ScriptLocalization::Get("Free")
                                : ShownPrice(with_.Store.GetMetaData(offer_)));
  consumableLifecycle_.Reset();
  slots_.CreateConsumables(offer_, view_, tooltipBoundary_, consumableLifecycle_);
  view_.SetPurchaseBonusTagVisible(false);  // the first-purchase bonus promotion is never shown
  // Without pictures for this offer the card keeps the look it has.
  if (const OfferImages* images = with_.Pictures.Find(offer_.Id())) view_.SetupContent(*images);
  view_.SetTitle(offer_.LocalizedName());
  const bool doubler = offer_.IapType() == IapType::DoubleCash || offer_.IapType() == IapType::DoubleIdleCash;
  if (doubler) {
    // A doubler's text wins over its value factor. For other offers a factor of 3 gives "3x" above
    // the word for value, and a factor of 1 gives no badge.
    view_.SetBadgeDescription(ScriptLocalization::Get("ActiveInAllMines"));
  } else if (offer_.Product().ValueFactor > 1) {
    view_.SetBadgeDescription(ScriptLocalization::Get("{0}x", offer_.Product().ValueFactor) + "\n" +
                              ScriptLocalization::Get("Value"));
  } else {
    view_.SetBadgeDescription("");
  }
  // Last, because a discount hides the badge set just above.
  SetupDiscount();
}

template <class TPreviewView>
void InstantBuyOfferController<TPreviewView>::SetupDiscount() {
  // Only the shop's card has a discount ribbon.
  if constexpr (std::is_same_v<TPreviewView, InstantBuyShopOfferView>) {
    const OfferData data = with_.OfferData ? with_.OfferData->GetOfferData(offer_.Id()) : OfferData{};
    // The view's setter does not look at ownership, so it is checked here.
    view_.SetOneTimeDealVisible(data.ShowOneTimeDeal && !offer_.IsAlreadyBought().Value());
    if (!data.ShowDiscount) {
      view_.SetDiscount(false, "", "");
      return;
    }
    view_.SetDiscount(true, ScriptLocalization::Get("ShopDiscount", NumberFormatter::Percent(offer_.DiscountValue())),
                      GetStrikeThroughPrice(with_.Store.GetMetaData(offer_), offer_.Product().ValueFactor));
  }
}

// The template's bodies are in this source file, so each card type needs its line here for other
// sources, such as the delivery card's factory, to link.
template class InstantBuyOfferController<InstantBuyShopOfferView>;
template class InstantBuyOfferController<SuperCashDeliveryInstantBuyView>;

}  // namespace lw
