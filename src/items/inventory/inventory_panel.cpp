/*
 * Runs the inventory panel: the slots of running boosts, the total factor with its time left, the
 * ad boost's row and the tiles of stored items. Slots and bindings are made once per view and live
 * on the view's disposer, while the tiles have a shorter lifetime of their own and are rebuilt on
 * each refill. Changes in the boost models drive the header and the slot order; shop and purchase
 * events drive the tiles. A tap on a tile only publishes a request, and the confirmation panels do
 * the using. When the view is released, everything that points into it must be dropped.
 */
#include "items/inventory/inventory_panel.h"

#include <algorithm>
#include <limits>

#include "ads/boost/ad_boost.h"
#include "ads/boost/ad_boost_events.h"
#include "analytics/purchase_interaction.h"
#include "backend/backend_events.h"
#include "engine/ui/scroll_view.h"
#include "framework/events/event_bus.h"
#include "framework/events/ui_events.h"
#include "items/consumables/consumable_texts.h"
#include "items/consumables/item_pool.h"
#include "items/inventory/active_boosts.h"
#include "items/inventory/instant_cash_tiles.h"
#include "items/inventory/inventory_config.h"
#include "items/inventory/item_feedback.h"
#include "items/inventory/item_tile.h"
#include "items/items_events.h"
#include "localization/script_localization.h"
#include "mine/economy/boosts.h"
#include "shop/offer_views/offer_views_interfaces.h"
#include "shop/shop_events.h"
#include "shop/shop_interfaces.h"
#include "tutorial_flags/tutorial_flags.h"
#include "ui/lists/scroll_helpers.h"
#include "ui/widgets/progress_bar.h"
#include "utility/collections/comparers.h"
#include "utility/formatting/factor_text.h"
#include "utility/formatting/number_formatter.h"
#include "utility/text/inline_sprites.h"
#include "utility/text/text_helpers.h"

namespace lw {
namespace {

// Boosts of these strengths come as rewards alone, and take no place among the slots.
bool HasSlot(double factor) {
  return factor != 100 && factor != 500 && factor != 1000;
}

// Stronger boosts first, and of one strength the longer ones.
bool ShowsBefore(const IConsumable& first, const IConsumable& second) {
  // A missing factor or duration counts as 0 and so sorts last. For example 2x for 3600 s, 5x for
  // 600 s and 5x for 3600 s come out as 5x 3600, 5x 600, 2x 3600.
  const double firstFactor = first.IncomeFactor().value_or(0), secondFactor = second.IncomeFactor().value_or(0);
  if (firstFactor != secondFactor) return firstFactor > secondFactor;
  return first.Seconds().value_or(0) > second.Seconds().value_or(0);
}

// While the ad boost runs the video extends it; otherwise it tells what the mine would earn with it, on top of the
// boosts that run.
std::string AdBoostPrompt(std::int64_t secondsLeft, double adBoostFactor, double boostFactor) {
  const std::string open = RichTextStringHelper::GetColorTagOpen("2470c9");
  const std::string close = RichTextStringHelper::GetColorTagClose();
  if (secondsLeft > 0) return ScriptLocalization::Get("AdBoostAdWatchPromptExtend", open, close);
  // A boost factor of 0 would wipe out the product, so the ad boost's factor then stands alone: 2
  // with 5 promises 10, while 2 with 0 promises 2.
  const double factor = DoubleComparer::AlmostEqual(boostFactor, 0) ? adBoostFactor : adBoostFactor * boostFactor;
  return ScriptLocalization::Get("AdBoostAdWatchPromptGet", open, NumberFormatter::MinifyIncomeFactor(factor), close);
}

}  // namespace

void InventoryView::SetFactor(double factor, Color color, bool timedBoostRuns) {
  // A total of 1 or less means no gain, so the invitation to pick a boost takes the place of the
  // number and the boost picture.
  Child("SelectBoost").SetActive(factor <= 1);
  Label& total = Child<Label>("TotalBoost");
  total.GetNode().SetActive(factor > 1);
  total.SetText(FactorText(factor));
  Child<Label>("SelectBoostText").GetNode().SetActive(factor <= 1);
  Child("BoostImage").SetActive(factor > 1);
  Child<Image>("Ring/Rays").SetColor(color);
  // Depends on the flag and not on the factor, so a total above 1 can show without the ring.
  Child("Ring").SetActive(timedBoostRuns);
}

void InventoryView::SetTimeLeft(std::int64_t seconds) {
  Child("Inactive").SetActive(seconds < 1);
  Label& text = Child<Label>("TimeLeft");
  text.GetNode().SetActive(seconds > 0);
  // The largest value is a marker, not a duration, and must be caught before the number is
  // formatted as a time.
  text.SetText(seconds == std::numeric_limits<std::int64_t>::max()
                   ? InLineStringSpriteService::GetInfinityIcon()
                   : NumberFormatter::ConvertTimeToString(static_cast<double>(seconds)));
}

void InventoryView::SetAdBoost(std::int64_t secondsLeft, std::int64_t maxSeconds, std::string prompt) {
  Child<Label>("AdBoostPrompt").SetText(std::move(prompt));
  // 1800 of 7200 seconds fills a quarter. A maximum of 0 gives an empty bar instead of a division
  // by zero.
  Child<ProgressBar>("AdBoostProgress")
      .SetProgress(maxSeconds > 0 ? static_cast<double>(secondsLeft) / static_cast<double>(maxSeconds) : 0);
  Child<Label>("AdBoostTimeLeft")
      .SetText(secondsLeft > 0 ? NumberFormatter::ConvertTimeToString(static_cast<double>(secondsLeft))
                               : ScriptLocalization::Get("Inactive"));
}

void InventoryView::SetSections(bool anyBoost, bool anyInstantCash) {
  Child("BoostsHeader").SetActive(anyBoost);
  OwnedBoosts.SetActive(anyBoost);
  Child("InstantCashHeader").SetActive(anyInstantCash);
  OwnedInstantCash.SetActive(anyInstantCash);
  Child("NothingStored").SetActive(!anyBoost && !anyInstantCash);
}

void InventoryView::ScrollToTop() {
  Child<ScrollView>("Scroll").SetOffset({0, 0});
}

void InventoryModel::OpenShop() {
  bus_.Publish(OpenShopCommand{.ShopCategoryType = ShopCategoryType::Boost});
  funnel_.StartRecording(InteractionAccessPoint::LinkBoost, {});
}

InventoryController::InventoryController(ViewMaker<InventoryView> createView, IConsumableItemModelPool& items,
                                         ActiveBoostModelPool& slots, IViewFactory<ActiveBoostSlotView>& slotViews,
                                         IViewPool<ShopItemView>& tiles, ItemShopTileFactory& instantCashTiles,
                                         ICurrentProductionBoostProvider& boosts, IAdBoostModel& adBoost,
                                         IConsumableNotificationPersistence& markers, IConsumableSpriteService& sprites,
                                         ITutorialModel& tutorial, IFullscreenOfferDoor& offers, InventoryModel& model,
                                         const InventoryConfig& config)
    : LegacyLazyPanelController(std::move(createView), ClosedView::Released),
      items_(items),
      slots_(slots),
      slotViews_(slotViews),
      tiles_(tiles),
      instantCashTiles_(instantCashTiles),
      boosts_(boosts),
      adBoost_(adBoost),
      markers_(markers),
      sprites_(sprites),
      tutorial_(tutorial),
      offers_(offers),
      model_(model),
      config_(config) {
  // Ties both lifetimes to the controller too, so they end with it even if the view was not
  // released before.
  Disposer().Add(Disposable::Of(tileLifetime_));
  Disposer().Add(Disposable::Of(pendingScroll_));
  Subscribe<OpenItemShopButtonClickedEvent>([this] { OpenPanel(); });
}

void InventoryController::OpenPanel() {
  Panel();
  LegacyLazyPanelController::OpenPanel();
  // InitializeView makes no tiles, so each opening has to fill them here. This also catches up on
  // stock that changed while the panel was closed.
  RefillShopItems();
  Panel().ScrollToTop();
}

void InventoryController::InitializeView() {
  InventoryView& view = Panel();
  BuildSlots();
  // Bound to the view, so the tiles are refilled by these events only while there is a view to put
  // them in.
  OnEvent<UpdateItemShopEvent, IapItemBoughtEvent>().Subscribe(ViewDisposer(), [this] { RefillShopItems(); });
  view.InfoButton.OnClick().Subscribe(ViewDisposer(),
                                      [] { GlobalBus().Publish(OpenBoostOverviewButtonClickedEvent{}); });
  view.OpenShop.OnClick().Subscribe(ViewDisposer(), [this] { model_.OpenShop(); });
  BindDoublerButton();
  OnEvent<BoostShopItemUsedEvent>().Subscribe(ViewDisposer(), [this](const BoostShopItemUsedEvent& event) {
    if (event.ConsumableItem) ScrollToSlotAfterPopup(event.ConsumableItem->Id());
  });

  // A change in any of the three runs the same update, which reads all current values anew and so
  // need not know which one changed.
  MergeAsUnit(boosts_.CurrentIncreaseFactor(), boosts_.LeastTimeLeft(), boosts_.PermanentFactor())
      .Subscribe(ViewDisposer(), [this] {
        const double factor = boosts_.CurrentIncreaseFactor().Value();
        const bool timedRuns =
            std::ranges::any_of(slots_.AllActiveModels(), [](const auto& slot) { return slot->IsActive().Value(); });
        Panel().SetFactor(factor, config_.GetColor(factor), timedRuns);
        const std::int64_t left = boosts_.LeastTimeLeft().Value();
        // With the permanent boost and no timed one, the time left of 0 becomes the largest value
        // and shows as infinity. With 90 seconds left, the 90 is shown even if the permanent boost
        // is owned. With neither, 0 shows as inactive.
        Panel().SetTimeLeft(boosts_.PermanentFactor().Value() > 1 && left < 1 ? std::numeric_limits<std::int64_t>::max()
                                                                              : left);
      });
  BindAdBoost();
}

void InventoryController::OnViewReleased() {
  // The tiles sit in the view and the slot lists hold plain pointers to its children, so none of
  // them may outlast it. The pending scroll would reach into the view as well.
  tileLifetime_.Clear();
  pendingScroll_.Clear();
  shownSlots_.clear();
  order_.clear();
}

void InventoryController::BindDoublerButton() {
  VtlButton& button = Panel().UsePermanentBoost;
  IActiveBoostInventoryModel* doubler = slots_.PermanentBoostModel();
  // Without a doubler model there is nothing to offer, so the button is hidden and gets no
  // bindings.
  if (!doubler) return button.GetNode().SetActive(false);
  doubler->IsActive().Subscribe(ViewDisposer(), [&button](bool owned) { button.GetNode().SetActive(!owned); });
  // Until the store is ready the button stays visible but disabled, and a tap on it raises the
  // connectivity banner instead of the offer.
  offers_.StoreReady().Subscribe(ViewDisposer(), [&button](bool ready) { button.SetInteractable(ready); });
  button.OnPointerUpNonInteractableAsObservable().Subscribe(
      ViewDisposer(), [] { GlobalBus().Publish(ConnectivityIssuesBannerEvent{}); });
  button.OnClick().Subscribe(ViewDisposer(), [this, doubler] { offers_.Open(doubler->Id()); });
}

void InventoryController::BindAdBoost() {
  Panel().AdBoostInfoButton.OnClick().Subscribe(ViewDisposer(),
                                                [] { GlobalBus().Publish<BoundAdBoostButtonCommand>(); });
  // The total factor is among the sources because the prompt multiplies it in, so the promised
  // factor changes when another boost starts or ends.
  MergeAsUnit(adBoost_.AdBoostTimeLeft(), adBoost_.AdBoostIncreaseFactor(), boosts_.CurrentIncreaseFactor())
      .Subscribe(ViewDisposer(), [this] {
        const std::int64_t left = adBoost_.AdBoostTimeLeft().Value();
        Panel().SetAdBoost(
            left, adBoost_.AdBoostMaxDuration().Value(),
            AdBoostPrompt(left, adBoost_.AdBoostIncreaseFactor().Value(), boosts_.CurrentIncreaseFactor().Value()));
      });
  ShowAdBoostOnceUnlocked();
}

void InventoryController::ShowAdBoostOnceUnlocked() {
  Node& adBoost = Panel().AdBoost;
  adBoost.SetActive(tutorial_.AdBoostUnlocked());
  // Already unlocked: the row is visible and there is nothing to wait for.
  if (tutorial_.AdBoostUnlocked()) return;
  // The present tier was just checked, so only later changes count. The first one that finds the
  // ad boost unlocked shows the row, and the wait ends there.
  tutorial_.CurrentTier()
      .SkipLatestValueOnSubscribe()
      .First([this](int) { return tutorial_.AdBoostUnlocked(); })
      .Subscribe(ViewDisposer(), [&adBoost] { adBoost.SetActive(true); });
}

void InventoryController::BuildSlots() {
  for (const auto& model : slots_.AllActiveModels()) {
    if (HasSlot(model->Factor())) AddSlot(*model);
  }
  // The doubler is kept apart from the other models and gets its slot without the strength check.
  if (IActiveBoostInventoryModel* doubler = slots_.PermanentBoostModel()) AddSlot(*doubler);
  SortSlots();
}

void InventoryController::AddSlot(IActiveBoostInventoryModel& model) {
  ActiveBoostSlotView& view = slotViews_.Instantiate(Panel().ActiveBoostList);
  Make<ActiveBoostSlotController>(ViewDisposer(), model, view, config_, sprites_, items_, markers_, offers_,
                                  GlobalBus(), ViewDisposer());
  // Recorded before the subscription below, so that a sort it sets off already includes this slot.
  shownSlots_.emplace_back(&model, &view);
  model.IsActive().Subscribe(ViewDisposer(), [this] { SortSlots(); });
}

void InventoryController::SortSlots() {
  // Starts from the order of creation each time, so the result depends on the present state alone
  // and not on earlier sorts.
  order_ = shownSlots_;
  // Two stable sorts, the less important key first: the second keeps the factor order within the
  // running and the idle slots. For example 2x running, 5x idle, 10x running and 3x idle become
  // 10x, 2x, 5x, 3x.
  std::ranges::stable_sort(order_, std::greater{}, [](const Slot& slot) { return slot.first->Factor(); });
  std::ranges::stable_sort(order_, std::greater{}, [](const Slot& slot) { return slot.first->IsActive().Value(); });
  // The doubler leads while it is owned, and closes the list otherwise.
  const auto doubler = std::ranges::find_if(order_, [](const Slot& slot) { return slot.first->IsPermanent(); });
  if (doubler != order_.end()) {
    // Copied out first, because erasing invalidates the iterator.
    const Slot permanent = *doubler;
    order_.erase(doubler);
    order_.insert(permanent.first->IsActive().Value() ? order_.begin() : order_.end(), permanent);
  }
  // The sorted vector alone moves nothing on screen; the sibling index puts each slot's node in
  // its place.
  for (int index = 0; index < static_cast<int>(order_.size()); ++index)
    order_[index].second->GetNode().SetSiblingIndex(index);
}

void InventoryController::ScrollToSlotAfterPopup(int itemId) {
  // Scrolling waits for the feedback popup to close, and only for the first such closing. The wait
  // and the scroll share pendingScroll_, so releasing the view cancels whichever is under way.
  ForPanel<ShopItemFeedbackView>(GlobalBus().OnEvent<ClosePanelEvent>())
      .Take(1)
      .Subscribe(pendingScroll_, [this, itemId] {
        // Looked up when the popup closes, not when the boost is used, so it goes by the slots and
        // the order of that moment.
        const auto slot = std::ranges::find_if(
            order_, [itemId](const Slot& shown) { return shown.first->ContainsBoostWithId(itemId); });
        // Boosts of a strength without a slot end here, and the list stays where it is.
        if (slot == order_.end()) return;
        TweenScrollToChildHorizontal(pendingScroll_, Panel().ActiveBoostScroll, slot->second->GetNode(), 0.5, -5)
            .SetEase(Ease::OutBack);
      });
}

void InventoryController::RefillShopItems() {
  // The old tiles and their subscriptions hang on this lifetime and must go before new ones are
  // spawned, or each refill would add a second set.
  tileLifetime_.Clear();
  std::vector<IConsumableItem*> boosts;
  std::vector<InstantCashShopItemModel*> instantCash;
  for (IConsumableItem* entry : items_.ConsumableItems()) {
    const IConsumable& item = entry->Consumable();
    // An item with none left gets no tile, which is how a used-up one disappears on the next
    // refill.
    if (item.StoredAmount().Value() < 1) continue;
    if (item.Type() == ConsumableType::Boost) boosts.push_back(entry);
    if (item.Type() == ConsumableType::InstantCash)
      instantCash.push_back(&dynamic_cast<InstantCashShopItemModel&>(*entry));
  }
  std::ranges::stable_sort(boosts, [](const IConsumableItem* a, const IConsumableItem* b) {
    return ShowsBefore(a->Consumable(), b->Consumable());
  });
  // Longest first, the reverse of the shop's order.
  std::ranges::stable_sort(instantCash, std::greater{}, [](const InstantCashShopItemModel* entry) {
    return entry->InstantCash().ProductionTimeInSeconds();
  });

  // Parsed ahead of the loops, so a text that is no colour throws even when nothing is stored.
  const Color primary = ParseConfigColor(config_.PrimaryBoostColor);
  const Color secondary = ParseConfigColor(config_.SecondaryBoostColor);
  for (IConsumableItem* entry : boosts) CreateBoostTile(*entry);
  for (InstantCashShopItemModel* entry : instantCash) {
    ShopItemView& tile = instantCashTiles_.CreateInventoryTile(*entry, Panel().OwnedInstantCash, tileLifetime_);
    // The factory leaves the look of the tile open, so glow and colours are set here, the same as
    // for the boost tiles.
    tile.Glow.SetActive(false);
    tile.SetColors(primary, secondary);
  }
  // Goes by the lists just built, so the headers and the empty notice match the tiles: one stored
  // boost and no instant cash shows the boosts' header alone.
  Panel().SetSections(!boosts.empty(), !instantCash.empty());
}

void InventoryController::CreateBoostTile(IConsumableItem& entry) {
  ShopItemView& tile = tiles_.Spawn(tileLifetime_, Panel().OwnedBoosts);
  tile.ItemImage.SetSprite(sprites_.GetConsumableSprite(entry.Id()));
  // Spawned tile and controller share one lifetime, so the controller's references to the tile do
  // not outlive its time on the panel.
  Make<InventoryItemController>(tileLifetime_, tile, entry, markers_, tileLifetime_);
  tile.Glow.SetActive(false);
  tile.SetColors(ParseConfigColor(config_.PrimaryBoostColor), ParseConfigColor(config_.SecondaryBoostColor));
}

InventoryItemController::InventoryItemController(ShopItemView& tile, IConsumableItem& entry,
                                                 IConsumableNotificationPersistence& markers, IDisposer& disposer) {
  tile.Name.SetText(ConsumableTexts::GetBoostFactor(entry.Consumable()) + "\n" +
                    ConsumableTexts::GetConsumableDuration(entry.Consumable()));
  tile.Price.SetTerm("Use");
  // Keeps the count right while the tile stands: using 2 of 5 changes the text to 3 left without a
  // refill.
  entry.Consumable().StoredAmount().Subscribe(
      disposer, [&tile](int amount) { tile.SetOwnedAmount(ScriptLocalization::Get("{0} Left", amount)); });
  markers.ActiveNotifications().Subscribe(
      disposer, [&tile, &entry, &markers] { tile.Notification.SetActive(markers.Contains(entry.Id())); });
  tile.BuyButton.OnClick().Subscribe(disposer, [&tile, &entry, &markers] {
    // Nothing is used yet. The event carries the entry itself, and its stock changes only once the
    // use is confirmed.
    GlobalBus().Publish(OpenInventoryItemConfirmationPanelEvent{.ConfirmType = ConfirmType::Use,
                                                                .ConsumableItem = &entry,
                                                                .IconImage = tile.ItemImage.GetSprite().Name(),
                                                                .Description = entry.Consumable().Description()});
    // Opening the request is enough to clear the dot, even if the player then backs out.
    markers.DismissNotificationForId(entry.Id());
  });
}

}  // namespace lw
