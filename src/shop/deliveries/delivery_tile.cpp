/*
 * Builds the shop's daily delivery section: one tile for each daily delivery offer, bound to the
 * offer, its delivery, the store and, for a VIP delivery, the rental of its super manager. Fill
 * creates each view with a controller and reports whether at least one tile is shown. The
 * controller writes the fixed contents once in its constructor, then subscribes the changing
 * parts, so later purchases, collections and countdown ticks reach the view without a refill. The
 * rental time is set up first because both the tile's visibility and its bought look depend on it.
 * The subscriptions end with the owner, which also keeps the controllers alive.
 */
#include "shop/deliveries/delivery_tile.h"

#include <algorithm>
#include <memory>
#include <vector>

#include <fmt/core.h>

#include "domain/hud_resource_type.h"
#include "framework/events/event_bus.h"
#include "framework/events/ui_events.h"
#include "items/consumables/consumable_texts.h"
#include "items/consumables/consumables.h"
#include "localization/script_localization.h"
#include "shop/deliveries/daily_delivery_offer.h"
#include "shop/deliveries/purchase_bonus.h"
#include "shop/offer_views/offer_views_interfaces.h"
#include "shop/offers/offers_interfaces.h"
#include "shop/shop_events.h"
#include "ui/feedback/particle_targets.h"
#include "utility/formatting/number_formatter.h"
#include "utility/text/format.h"
#include "utility/text/inline_sprites.h"

namespace lw {
namespace {

// An empty text hides the whole ribbon, so callers pass "" to remove one.
void SetRibbon(Node& ribbon, Label& text, const std::string& value) {
  text.SetText(value);
  ribbon.SetActive(!value.empty());
}

std::string Plain(double amount) {
  return NumberFormatter::ToInvariantCultureString(amount);
}

// A delivery for sale shows only while the store sells it, with its price; one bought shows while it pays.
bool IsShown(bool ready, bool toCollect, bool purchasable, const IIapModel& storeState, const IIapOffer& offer) {
  // Days to collect show the tile even before the store is ready. Otherwise the order of the tests
  // matters: the metadata is asked for only once the store is initialised, and an empty price
  // keeps the tile hidden.
  return toCollect || (ready && purchasable && !storeState.GetMetaData(offer).LocalizedPriceString.empty());
}

// The super manager that a VIP delivery brings at once; none for a delivery of super cash.
std::optional<int> VipSuperManager(const DailyDeliveryOfferModel& offer, const VipDeliveryServices& vip) {
  // Decided by the first-time item alone, so an offer without one throws a ContentError here,
  // while its tile is being built.
  return vip.SuperManagers.GrantedBy(offer.FirstTimePackage().Consumable);
}

}  // namespace

// Switches between two complete looks: collecting, or contents with the open and buy buttons. The
// contents are hidden but not cleared, so the tile can return to its sale look without running
// SetUpContents again.
void SuperCashDeliveryPackageView::SetHasBought(bool bought) {
  Child("Collection").SetActive(bought);
  OpenButton.GetNode().SetActive(!bought);
  CollectButton.GetNode().SetActive(bought);
  Child("Contents").SetActive(!bought);
  BuyButton.GetNode().SetActive(!bought);
}

void SuperCashDeliveryPackageView::SetFirstConsumableRibbonText(const std::string& text) {
  SetRibbon(Child("Contents/FirstRibbon"), Child<Label>("Contents/FirstRibbon/Text"), text);
}

void SuperCashDeliveryPackageView::SetSecondConsumableRibbonText(const std::string& text) {
  SetRibbon(Child("Contents/SecondRibbon"), Child<Label>("Contents/SecondRibbon/Text"), text);
}

SuperCashDeliveryPackageController::SuperCashDeliveryPackageController(
    DailyDeliveryOfferModel& offer, SuperCashDeliveryPackageView& view, IIapService& store, IIapModel& storeState,
    IapPurchaseBonusModel& purchaseBonus, RewardFlights& flights, const VipDeliveryServices& vip,
    IFullscreenOfferDoor& offerDoor, IEventBus& bus, IDisposer& disposer)
    : offer_(offer), vip_(vip), view_(view), flights_(flights) {
  view.Header.SetText(offer.LocalizedName());
  SetUpContents();
  // An empty value means a plain super cash delivery; the rental, the collect banner and the
  // contents all branch on it.
  const std::optional<int> superManager = VipSuperManager(offer, vip_);
  if (superManager) view.GetNode().SetName("VipDelivery");
  const Observable<std::int64_t> rentalLeft = ShowRentalTimeLeft(superManager, disposer);
  // The lambda outlives this constructor. It may capture by reference because storeState and offer
  // are themselves references to longer-lived objects; a local such as superManager would have to
  // be captured by value.
  shown_ = CombineLatest(store.Initialized(), offer.HasCashToCollect(), offer.IsPurchasable(), rentalLeft,
                         [&](bool ready, bool toCollect, bool purchasable, std::int64_t rented) {
                           // A running rental keeps the tile up after the last day is collected:
                           // with 7200 seconds rented it shows even when nothing is left to
                           // collect and the offer is not for sale.
                           return rented > 0 || IsShown(ready, toCollect, purchasable, storeState, offer);
                         })
               .ToReadOnlyProperty(disposer, false);
  shown_.Subscribe(disposer, [&view](bool shown) { view.SetActive(shown); });
  BindPurchase(store, storeState, purchaseBonus, offerDoor, bus, disposer);
  BindCollecting(superManager, bus, disposer);
  ShowDays(rentalLeft, disposer);
}

// Only while the rented super manager stays.
Observable<std::int64_t> SuperCashDeliveryPackageController::ShowRentalTimeLeft(std::optional<int> superManager,
                                                                                IDisposer& disposer) {
  // Without a super manager this is a constant 0, so the combinations that use it still get a
  // value and treat the tile as not rented.
  const Observable<std::int64_t> rentalLeft =
      superManager ? vip_.SuperManagers.RentalSecondsLeft(*superManager) : Observable<std::int64_t>::Return(0);
  rentalLeft.Subscribe(disposer, [&view = view_](std::int64_t seconds) {
    // At 0 seconds the label is hidden, though its text is still written.
    view.RentalTimeLeft.GetNode().SetActive(seconds > 0);
    view.RentalTimeLeft.SetText(
        ScriptLocalization::Get("LeavesIn", NumberFormatter::ConvertTimeToString(static_cast<double>(seconds))));
  });
  return rentalLeft;
}

// The price, the buy button, the full-screen offer behind the tile, and the purchase bonus's tag until it is bought.
void SuperCashDeliveryPackageController::BindPurchase(IIapService& store, IIapModel& storeState,
                                                      IapPurchaseBonusModel& purchaseBonus,
                                                      IFullscreenOfferDoor& offerDoor, IEventBus& bus,
                                                      IDisposer& disposer) {
  // Local references let the lambdas below capture the offer and the view themselves, with no need
  // for the controller.
  DailyDeliveryOfferModel& offer = offer_;
  SuperCashDeliveryPackageView& view = view_;
  ISuperCashDelivery& delivery = offer.InspectedDelivery();
  // The price is read only once the store is initialised, since the metadata is not asked for
  // before that.
  store.Initialized().IfTrue().Subscribe(
      disposer, [&] { view.PriceText.SetText(storeState.GetMetaData(offer).LocalizedPriceString); });
  view.BuyButton.OnClick().Subscribe(disposer, [&] {
    store.PurchaseProduct(offer);
    // Published for each tap on the buy button, without looking at how the purchase ends.
    bus.Publish(
        IapImpressionEvent{offer.Product(), storeState.GetMetaData(offer), EnumName(IapImpressionType::ClickToBuy)});
  });
  view.OpenButton.OnClick().Subscribe(disposer, [&offer, &delivery, &offerDoor] {
    // Read at the moment of the tap: a delivery with days left is collected from the tile and does
    // not open its sales screen.
    if (delivery.HasBought().Value()) return;
    // The opening is tracked only when the door did open the offer; true marks it as opened within
    // the shop.
    if (offerDoor.Open(offer.Id())) offer.TrackFullScreenOfferOpen(true);
  });
  CombineLatest(purchaseBonus.PurchaseBonusPromotionVisible(), delivery.HasBought(), [](bool promoted, bool bought) {
    return promoted && !bought;
  }).Subscribe(disposer, [&view](bool shown) { view.PurchaseBonusTag.SetActive(shown); });
}

// The collect button, and the banner of a tap on it when there is nothing to collect today.
void SuperCashDeliveryPackageController::BindCollecting(std::optional<int> superManager, IEventBus& bus,
                                                        IDisposer& disposer) {
  ISuperCashDelivery& delivery = offer_.InspectedDelivery();
  VtlButton& collect = view_.CollectButton;
  // This decides which of the two handlers below a tap reaches: Collect while a collection is
  // possible, the banner otherwise.
  delivery.CanCollect().Subscribe(disposer, [&collect](bool can) { collect.SetInteractable(can); });
  // Captures the controller itself, which must therefore live until the disposer ends this
  // subscription; Fill sees to that through the same owner.
  collect.OnClick().Subscribe(disposer, [this] { Collect(); });
  collect.OnPointerDownNonInteractableAsObservable().Subscribe(disposer, [&bus, &offer = offer_, superManager] {
    // True when a VIP delivery has paid all its days, as can happen while the rented super manager
    // keeps the tile on show. With days left, the banner says instead that today's reward is
    // already collected.
    const bool vipDone = superManager && !offer.HasCashToCollect().Value();
    bus.Publish(OpenTextBannerEvent{
        ScriptLocalization::Get(vipDone ? "ComeBackTomorrowVIPDelivery" : "DailyRewardAlreadyCollected")});
  });
}

// The button's caption, the countdown to the next day, the bought look, and the super cash of today and to come.
void SuperCashDeliveryPackageController::ShowDays(const Observable<std::int64_t>& rentalLeft, IDisposer& disposer) {
  SuperCashDeliveryPackageView& view = view_;
  ISuperCashDelivery& delivery = offer_.InspectedDelivery();
  CombineLatest(delivery.HasBought(), delivery.AvailabilityTimer().TimeLeftSeconds(), &ButtonCaption)
      .Subscribe(disposer, [&view](const std::string& caption) { view.ButtonText.SetText(caption); });
  // Uses the same limit of one second as ButtonCaption, so the label disappears just when the
  // caption changes from the countdown to "Collect".
  CombineLatest(delivery.HasBought(), delivery.AvailabilityTimer().TimeLeftSeconds(),
                [](bool bought, std::int64_t secondsLeft) { return bought && secondsLeft >= 1; })
      .Subscribe(disposer, [&view](bool counting) { view.NextDeliveryLabel.SetActive(counting); });
  // A VIP delivery stays bought while its super manager does.
  CombineLatest(delivery.HasBought(), rentalLeft, [](bool bought, std::int64_t rented) {
    // With no days left but 3600 seconds of rental, the tile keeps its bought look and offers no
    // buy button until the rental reaches 0.
    return bought || rented > 0;
  }).Subscribe(disposer, [&view](bool bought) { view.SetHasBought(bought); });
  // Recomputed when one of the three changes, so the two amounts are written together from one
  // result.
  CombineLatest(delivery.CanCollect(), delivery.CollectableSuperCash(), delivery.TotalRemainingSuperCash(),
                &TodayAndStillToCome)
      .Subscribe(disposer, [&view](std::pair<double, double> left) {
        view.DailyAmount.SetText(InLineStringSpriteService::GetSuperCashIconInlineString() + Plain(left.first));
        view.TotalAmount.SetText(InLineStringSpriteService::GetSuperCashIconInlineString() + Plain(left.second));
      });
  delivery.CanInteract().Subscribe(disposer, [&view](bool live) { view.Shiny.SetActive(live); });
}

// Splits the remaining cash into what can be taken now and what comes later. With 700 remaining
// and 200 due, it gives 200 and 500 while collecting is possible, and 0 and 700 while it is not.
std::pair<double, double> SuperCashDeliveryPackageController::TodayAndStillToCome(bool canCollect, double collectable,
                                                                                  double totalRemaining) {
  const double today = canCollect ? collectable : 0;
  // The lower bound covers a due amount above the remaining one: 200 against 100 gives 0 still to
  // come, not -100.
  return {today, std::max(totalRemaining - today, 0.0)};
}

std::string SuperCashDeliveryPackageController::ButtonCaption(bool bought, std::int64_t secondsLeft) {
  // Tested first, so the countdown does not matter before a purchase.
  if (!bought) return ScriptLocalization::Get("View");
  // From here on the value is at least 1. For example, 93784 seconds become 26:03:04: 26 full
  // hours, then 1563 minutes modulo 60, then 4 seconds.
  if (secondsLeft < 1) return ScriptLocalization::Get("Collect");
  // Whole hours, also beyond a day.
  return fmt::format("{:02}:{:02}:{:02}", secondsLeft / 3600, secondsLeft / 60 % 60, secondsLeft % 60);
}

// Runs once for each tile, from the constructor, and describes what one purchase brings, not what
// remains of a running delivery.
void SuperCashDeliveryPackageController::SetUpContents() {
  // The first line is the daily super cash, the second what comes at once.
  const ConsumablePackage daily = offer_.DailyPackage();
  const ConsumablePackage first = offer_.FirstTimePackage();
  const double perDay = offer_.InspectedDelivery().DailySuperCash();
  view_.FirstConsumableImage.SetSprite(Sprite::Named("icons/super_cash"));
  view_.FirstConsumableText.SetText(
      ScriptLocalization::Get("DailySuperCashDeliveryDescription", Plain(perDay), daily.Amount));
  // The total of one purchase: 100 a day for 30 days reads as 3000. Days left from an earlier
  // purchase are not included.
  view_.SetFirstConsumableRibbonText(Format("{0} {1}{2}", ScriptLocalization::Get("Total"),
                                            InLineStringSpriteService::GetSuperCashIconInlineString(),
                                            Plain(perDay * daily.Amount)));
  // Super cash given at once needs a text that includes the package's amount; another item is
  // described by its own text.
  const bool oneTimeSuperCash = first.Consumable->Counter() == HudResourceType::SuperCash;
  view_.SecondConsumableImage.SetSprite(Sprite::Named("shop/super_cash_small"));
  view_.SecondConsumableText.SetText(
      oneTimeSuperCash ? ConsumableTexts::GetSuperCashDeliveryConsumableText(*first.Consumable, first.Amount, false)
                       : first.Consumable->Description());
  view_.SetSecondConsumableRibbonText("");
  // Has to come last, since it overwrites the image, the text and the ribbon that were just set
  // for the second line.
  if (const std::optional<int> superManager = VipSuperManager(offer_, vip_)) SetUpSuperManager(*superManager);
}

// The super manager takes the place of what comes at once: its portrait, its name and how long it stays.
void SuperCashDeliveryPackageController::SetUpSuperManager(int superManagerId) {
  // Two ids are in play: the sprite is found by the id of the consumable, while the name and the
  // rental go by the super manager's id.
  const int itemId = offer_.FirstTimePackage().Consumable->Id();
  view_.SecondConsumableImage.SetSprite(Sprite::Named(vip_.Sprites.GetConsumableSprite(itemId)));
  view_.SecondConsumableText.SetText(ScriptLocalization::Get(vip_.SuperManagers.NameTerm(superManagerId)));
  // A super manager that is not rentable gets an empty text, which hides the ribbon.
  view_.SetSecondConsumableRibbonText(
      vip_.SuperManagers.IsRentable(superManagerId)
          ? ScriptLocalization::Get("RentalForXDays", vip_.Config.SuperManagerRentingDays())
          : std::string());
}

void SuperCashDeliveryPackageController::Collect() {
  ISuperCashDelivery& delivery = offer_.InspectedDelivery();
  // Read before TryCollect, because collecting changes the collectable amount and the flight must
  // show what was just paid.
  const double paid = delivery.CollectableSuperCash().Value();
  delivery.TryCollect();
  flights_.Launch(view_.CollectButton.GetNode(), {.Resource = HudResourceType::SuperCash, .Amount = paid});
}

DailyDeliverySectionContent::DailyDeliverySectionContent(IIapOfferModelProvider& offers, IIapService& store,
                                                         IIapModel& storeState, IapPurchaseBonusModel& purchaseBonus,
                                                         RewardFlights& flights, const VipDeliveryServices& vip,
                                                         IFullscreenOfferDoor& offerDoor, IEventBus& bus)
    : offers_(offers),
      store_(store),
      storeState_(storeState),
      purchaseBonus_(purchaseBonus),
      flights_(flights),
      vip_(vip),
      offerDoor_(offerDoor),
      bus_(bus) {}

// The returned value tells whether the section has something to show: it is true while at least
// one tile is shown, so tiles showing false, true, false give true.
Observable<bool> DailyDeliverySectionContent::Fill(Node& section, Node&, IDisposer& owner) {
  std::vector<Observable<bool>> shown;
  for (IIapOffer* each : offers_.IapOffers()) {
    // The provider lists offers of other kinds too; those that are not daily deliveries fail the
    // cast and are skipped.
    auto* offer = dynamic_cast<DailyDeliveryOfferModel*>(each);
    if (!offer) continue;
    auto& view = Instantiate<SuperCashDeliveryPackageView>("shop/delivery_tile", section);
    // Ties the tile's node to the same owner as the controller's subscriptions, which write to
    // that view.
    view.GetNode().DestroyWith(owner);
    // The controller lives as long as the subscriptions that it makes with the owner.
    const auto controller = std::make_shared<SuperCashDeliveryPackageController>(
        *offer, view, store_, storeState_, purchaseBonus_, flights_, vip_, offerDoor_, bus_, owner);
    // The disposable does nothing when disposed; its captured pointer is what holds the controller
    // once this loop turn ends.
    owner.Add(Disposable([controller] {}));
    shown.push_back(controller->Shown());
  }
  // With no daily delivery there are no tiles to combine, so the section gets a constant false.
  if (shown.empty()) return ReadOnlyProperty<bool>::Constant(false);
  return CombineLatest(shown).Select(
      [](const std::vector<bool>& each) { return std::ranges::find(each, true) != each.end(); });
}

}  // namespace lw
