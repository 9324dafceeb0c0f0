/*
 * Drives the offer-set panel from two sides. A command looks up the offer's set, applies its look
 * and opens the panel, while the category's list, watched as long as the view lives, rebuilds the
 * entries on each change. Three lifecycles divide the cleanup: one for the entries and their
 * subscriptions, one for the header countdown, one for the subscription to the closing. Each is
 * reset before its contents are made anew, so that nothing from an earlier round still writes to
 * the view.
 */
#include "shop/offer_sets/views/offer_set_panel.h"

#include <algorithm>
#include <limits>

#include "backend/backend_events.h"
#include "engine/ui/view.h"
#include "framework/events/event_bus.h"
#include "framework/lifetime/disposer.h"
#include "items/consumables/consumable_texts.h"
#include "localization/script_localization.h"
#include "shop/deliveries/purchase_bonus.h"
#include "shop/shop_config.h"
#include "shop/shop_events.h"
#include "shop/shop_panel.h"
#include "shop/shown_price.h"
#include "ui/widgets/ui_clock.h"
#include "utility/formatting/number_formatter.h"
#include "utility/logging/logger.h"
#include "utility/reactive/reactive_extensions.h"
#include "utility/text/format.h"

namespace lw {
namespace {

// Text that does not parse as a color leaves the image as it is.
void SetColor(Image& image, const std::string& text) {
  if (auto color = Color::Parse(text)) image.SetColor(*color);
}

}  // namespace

void OfferSetPreviewView::SetupContent(const OfferImages& images) {
  SetColor(Child<Image>("Border"), images.BorderColor);
  SetColor(Child<Image>("Background"), images.BgGradientColor);
  // The glow gives only the hue: a gradient with an alpha of 0.4 keeps 0.4 under any glow color,
  // so the strength of the fade stays with the layout.
  if (auto glow = Color::Parse(images.ShopGlowColor)) {
    auto& gradient = Child<Image>("Gradient");
    gradient.SetColor(glow->WithAlpha(gradient.GetColor().A));
  }
}

// Plus n precedes slot n, hence the start at 1. With three slots and a count of 2, Plus1 shows and
// Plus2 does not. The count may exceed the number of slots; then all the plus signs show.
void OfferSetPreviewView::SetConsumableCount(int count) {
  for (int plus = 1; plus < static_cast<int>(consumables_.size()); ++plus) {
    Child(Format("Consumables/Plus{0}", plus)).SetActive(plus < count);
  }
}

void OfferSetPreviewView::SetItemVisuals(InstantBuyGridConsumableView& slot, const std::string& sprite,
                                         const IConsumable& item, const IapPackageLine& package) const {
  slot.ConsumableVisual.SetSprite(sprite);
  slot.SetDuration(ConsumableTexts::GetDurationIfTimed(item));
  // Super cash multiplies the item's own amount by the package's: an item of 50 in a package of 3
  // is written as 150, shortened by the formatter. Another item with a package of 3 reads "x 3".
  const bool superCash = item.Counter() == HudResourceType::SuperCash;
  slot.AmountText.SetText(superCash ? NumberFormatter::MinifySuperCash(item.Amount() * package.Amount)
                                    : Format("x {0}", package.Amount));
}

void OfferSetPreviewView::SetStockText(const std::string& text) {
  Child<Label>("Stock/Text").SetText(text);
}

// Buying hides the stock, but a false value does not bring it back: whether an entry has a stock
// text at all is decided in CreateEntry, before it subscribes to the bought state.
void OfferSetPreviewView::SetIsBoughtState(bool bought) {
  Child("DarkOverlay").SetActive(bought);
  Child("CheckMark").SetActive(bought);
  if (bought) SetStockTextActive(false);
  InstantBuyButton.SetInteractable(!bought);
}

std::vector<std::type_index> IapOfferSetPanelView::ParentViewTypes() const {
  return {typeid(IapShopView)};
}

void IapOfferSetPanelView::SetFrameColor(Color color) {
  Child<Image>("Banner/Frame").SetColor(color);
  // The view may have no frame of its own; the banner's frame is colored either way.
  if (Image* frame = Frame()) frame->SetColor(color);
}

void IapOfferSetPanelView::SetRemainingTime(std::int64_t seconds) {
  RemainingTime.SetRemainingTime(NumberFormatter::ConvertTimeToLongString(static_cast<double>(seconds)));
}

IapOfferSetPanelController::IapOfferSetPanelController(ViewMaker<IapOfferSetPanelView> createView,
                                                       OfferSetCategory& category, IIapService& iapService,
                                                       IIapModel& storeState, IapPurchaseBonusModel& purchaseBonus,
                                                       IOfferDataService& offerData, IOfferImagesService& images,
                                                       const IapOfferConfig& config, IUiClockPool& clocks,
                                                       IEventBus& bus, IConsumableItemModelPool& items,
                                                       IConsumableSpriteService& sprites, IIapOfferSetPanelModel& model,
                                                       const ShopConfig& shop, ILogger& logger)
    : LegacyLazyPanelController(std::move(createView), ClosedView::Released),
      category_(category),
      iapService_(iapService),
      storeState_(storeState),
      purchaseBonus_(purchaseBonus),
      offerData_(offerData),
      images_(images),
      config_(config),
      clocks_(clocks),
      consumables_(bus, items, sprites),
      model_(model),
      hasHeaderTimer_(std::ranges::any_of(shop.Categories,
                                          [](const ShopConfig::CategoryConfig& each) {
                                            // One category of type OfferSet with the flag is
                                            // enough; the flag on a category of another type does
                                            // not count. The answer is worked out once, here, and
                                            // kept for the controller's life.
                                            return each.ShopCategoryType == ShopCategoryType::OfferSet &&
                                                   each.HasHeaderTimer;
                                          })),
      logger_(logger),
      offerLifecycle_(CustomLifecycle::Create(Disposer())),
      timerLifecycle_(CustomLifecycle::Create(Disposer())),
      panelLifecycle_(CustomLifecycle::Create(Disposer())) {
  AbstractController::Subscribe<OpenOfferSetPanelCommand>(
      [this](const OpenOfferSetPanelCommand& command) { SetupAndOpenPanel(command.Id, command.OpeningReason); });
}

// An unknown offer id returns before the view is touched, so a panel that is already open stays as
// it is. Otherwise the look is applied and the model told before the panel opens.
void IapOfferSetPanelController::SetupAndOpenPanel(int offerId, InterstitialOpeningReason reason) {
  const OffersSetData* set = config_.GetOfferSetConfigForOfferId(offerId);
  if (!set) {
    logger_.Warning("No offer set holds the offer {0}", offerId);
    return;
  }
  ApplyLook(*set);
  IapOfferSetPanelView& view = Panel();
  // Drops the closing subscription of the previous opening. Without this, a second command would
  // leave two subscriptions, and one closing could run OnClose twice.
  panelLifecycle_.Reset();
  GetClosingObservable(view, reason).Subscribe(panelLifecycle_, [this] { OnClose(); });
  model_.OnPanelOpen(offerId, reason);
  OpenPanel();
}

// The two header pictures are switched both ways, hidden when the set names none. The background
// picture and the colors change only when the set gives a usable value; otherwise the view keeps
// what it has.
void IapOfferSetPanelController::ApplyLook(const OffersSetData& set) {
  IapOfferSetPanelView& view = Panel();
  view.HeaderImage.GetNode().SetActive(!set.HeaderImage.empty());
  if (!set.HeaderImage.empty()) view.HeaderImage.SetSprite(set.HeaderImage);
  view.HeaderBottomImage.GetNode().SetActive(!set.HeaderBottomImage.empty());
  if (!set.HeaderBottomImage.empty()) view.HeaderBottomImage.SetSprite(set.HeaderBottomImage);
  if (!set.BackgroundImage.empty()) view.Background.SetSprite(set.BackgroundImage);
  if (auto color = Color::Parse(set.BackgroundColor)) view.SetBackgroundColor(*color);
  if (auto color = Color::Parse(set.FrameColor)) view.SetFrameColor(*color);
  if (auto color = Color::Parse(set.GradientColor)) view.SetGradientColor(*color);
  if (Label* headline = view.Headline()) headline->SetText(ScriptLocalization::Get(set.LocalizationTerm));
}

void IapOfferSetPanelController::InitializeView() {
  IapOfferSetPanelView& view = Panel();
  // While the view lives, shown or not, its entries follow the category's list.
  category_.IapOfferModels().Subscribe(ViewDisposer(),
                                       [this](const std::vector<IIapOffer*>& offers) { SetupOffers(offers); });
  // Bound to the view's disposer because the lambda holds a reference to the view.
  purchaseBonus_.PurchaseBonusPromotionVisible().Subscribe(
      ViewDisposer(), [&view](bool visible) { view.SetPurchaseBonusVisible(visible); });
  view.PurchaseBonusTag.OnClick().Subscribe(ViewDisposer(), [this] { Publish(OpenPurchaseBonusInfoPanelEvent{}); });
}

// The entries, their header timer and the closing go with the view, before its nodes.
void IapOfferSetPanelController::OnViewReleased() {
  panelLifecycle_.Reset();
  timerLifecycle_.Reset();
  offerLifecycle_.Reset();
  entries_.clear();
}

// Rebuilds everything instead of comparing lists: going from three offers to four destroys three
// entries and makes four. Sort comes after the loop because it moves entries that must exist by
// then.
void IapOfferSetPanelController::SetupOffers(const std::vector<IIapOffer*>& offers) {
  // The reset destroys the old entries' nodes and ends the subscriptions that refer to them. The
  // pointers in entries_ are then stale, so they are cleared before anything reads them.
  offerLifecycle_.Reset();
  entries_.clear();
  for (IIapOffer* offer : offers) CreateEntry(*offer);
  Sort();
  FollowSelfClosing(offers);
}

void IapOfferSetPanelController::CreateEntry(IIapOffer& offer) {
  IapOfferSetPanelView& view = Panel();
  auto& entry = Instantiate<OfferSetPreviewView>("offers/set_entry", view.OfferLayout);
  entry.GetNode().DestroyWith(offerLifecycle_);
  // Sort finds the entry of an offer by this id.
  entry.IapId = offer.Id();
  entries_.push_back(&entry);
  // An offer without pictures keeps the colors of the entry's layout.
  if (const OfferImages* pictures = images_.GetOfferImages(offer.Id())) entry.SetupContent(*pictures);
  const int count = consumables_.Fill(
      offer, entry.Consumables(),
      [&entry](InstantBuyGridConsumableView& slot, const std::string& sprite, const IConsumable& item,
               const IapPackageLine& package) { entry.SetItemVisuals(slot, sprite, item, package); },
      &Panel().TooltipBoundary, offerLifecycle_);
  entry.SetConsumableCount(count);
  // Only an offer of the limited-stock kind can show a stock. When the cast gives null, showStock
  // is false and the pointer is not used further down. AlwaysDisplayStock shows the text even if
  // HasStock() is false.
  auto* stock = dynamic_cast<ILimitedStockOffer*>(&offer);
  const bool showStock = stock && (stock->HasStock() || offerData_.GetOfferData(offer.Id()).AlwaysDisplayStock);
  entry.SetStockTextActive(showStock);
  if (showStock) {
    stock->CurrentStock().Subscribe(offerLifecycle_, [&entry, stock](std::int64_t left) {
      entry.SetStockText(ScriptLocalization::Get("OfferStock", left, stock->AvailableStock()));
    });
  }
  // The price is written only when the store reports that it is initialized, since it comes from
  // the store's metadata.
  iapService_.Initialized().IfTrue().Subscribe(
      offerLifecycle_, [this, &entry, &offer] { entry.PriceText.SetText(ShownPrice(storeState_.GetMetaData(offer))); });
  offer.IsAlreadyBought().Subscribe(offerLifecycle_, [&entry](bool bought) { entry.SetIsBoughtState(bought); });
  entry.InstantBuyButton.OnClick().Subscribe(offerLifecycle_, [this, &offer] {
    // Read at the moment of the tap, not when the entry is made, so a change since then counts. An
    // offer that cannot be bought leads to the connectivity banner and no purchase is started.
    if (!offer.IsPurchasable().Value()) {
      Publish(ConnectivityIssuesBannerEvent{});
      return;
    }
    iapService_.PurchaseProduct(offer);
    // Reports the click, not a sale: it is sent without looking at the outcome of the purchase.
    Publish(
        IapImpressionEvent{offer.Product(), storeState_.GetMetaData(offer), EnumName(IapImpressionType::ClickToBuy)});
  });
}

// Closes a visible panel once no offer of the set has time left, or the store cannot sell. An offer without a
// countdown counts as one without time.
void IapOfferSetPanelController::FollowSelfClosing(const std::vector<IIapOffer*>& offers) {
  // One flag per offer, joined with "or". With 0 and 30 seconds left the panel stays; when the 30
  // run out, the last true flag falls and it closes.
  std::vector<Observable<bool>> hasTime;
  for (IIapOffer* offer : offers) {
    if (auto* limited = dynamic_cast<ITimeLimitedOffer*>(offer)) {
      hasTime.push_back(limited->RemainingSeconds().Select([](std::int64_t seconds) { return seconds > 0; }));
    } else {
      hasTime.push_back(Observable<bool>::Return(false));
    }
  }
  // The subscriptions live as long as the entries, which exist also while the panel is not shown,
  // so visibility is checked on each call. Closing goes the way of the back button.
  const auto closeIfVisible = [this] {
    if (IsVisible()) OnBackButtonPressed();
  };
  // An empty list has no flags to join and does not close the panel on account of time; the
  // store's state still can.
  if (!hasTime.empty()) CombineUsingOr(hasTime).IfFalse().Subscribe(offerLifecycle_, closeIfVisible);
  iapService_.Initialized().IfFalse().Subscribe(offerLifecycle_, closeIfVisible);
}

// Descending priority; equal priorities keep the category's order, purchasable first.
void IapOfferSetPanelController::Sort() {
  // The category supplies the base order, which the stable sort keeps among equals: A, B, C with
  // priorities 1, 5, 5 become B, C, A.
  std::vector<IIapOffer*> ordered = category_.OrderedOfferModels();
  std::ranges::stable_sort(ordered, std::ranges::greater{},
                           [this](const IIapOffer* offer) { return offerData_.GetOfferData(offer->Id()).Priority; });
  // Each entry in turn goes behind all the others, so after the loop the nodes stand in the sorted
  // order. An offer for which no entry was made is passed over.
  for (IIapOffer* offer : ordered) {
    const auto found = std::ranges::find(entries_, offer->Id(), &OfferSetPreviewView::IapId);
    if (found != entries_.end()) (*found)->GetNode().SetSiblingIndex(std::numeric_limits<int>::max());  // to the end
  }
  UpdateHeaderTimer(ordered);
}

// The header follows the first offer in display order that has a countdown and can be bought. If A
// has no countdown, B has one but is not purchasable, and C has both, C is followed. The choice is
// made anew only when Sort runs.
void IapOfferSetPanelController::UpdateHeaderTimer(const std::vector<IIapOffer*>& ordered) {
  // Comes before the early returns and the new subscription; otherwise the countdown of the
  // earlier choice would go on writing to the same label.
  timerLifecycle_.Reset();
  if (!hasHeaderTimer_) return;
  IapOfferSetPanelView& view = Panel();
  ITimeLimitedOffer* followed = nullptr;
  for (IIapOffer* offer : ordered) {
    auto* limited = dynamic_cast<ITimeLimitedOffer*>(offer);
    if (limited && offer->IsPurchasable().Value()) {
      followed = limited;
      break;
    }
  }
  view.SetRemainingTimeVisible(followed != nullptr);
  if (!followed) return;
  // Bought, it has no time left: an ended countdown is not shown.
  followed->RemainingSeconds().Subscribe(timerLifecycle_, [&view](std::int64_t seconds) {
    view.SetRemainingTime(seconds);
    view.SetRemainingTimeVisible(seconds > 0);
  });
  // The clock beside the text runs on the same seconds and ends with the same lifecycle, so text
  // and clock belong to one offer.
  TickingClock(clocks_, view.RemainingTime.ClockParent, followed->RemainingSeconds(), timerLifecycle_);
}

// Runs when the closing observable set up in SetupAndOpenPanel fires, and gives the model the
// counterpart of its OnPanelOpen.
void IapOfferSetPanelController::OnClose() {
  Panel().ClosePanelWithAnimation();
  model_.OnPanelClose();
}

}  // namespace lw
