/*
 * Turns the catalogue lines of one in-app purchase into an offer whose days are paid out by a
 * SuperCashDelivery. The constructor resolves the lines to consumables once, creates the delivery
 * from them, and derives from its remaining super cash both whether days are left and whether the
 * offer can be bought. A purchase writes the new days into the stored amount of the daily items
 * before it activates the delivery, then reports what the delivery does not report itself. The
 * tracking methods choose their analytics entry by where the offer was opened and by whether cash
 * is still to be collected.
 */
#include "shop/deliveries/daily_delivery_offer.h"

#include <algorithm>

#include "analytics/purchase_interaction.h"
#include "engine/core/errors.h"
#include "framework/events/event_bus.h"
#include "savegame/model/offer_records.h"
#include "shop/offer_views/offer_views_interfaces.h"
#include "shop/shop_events.h"
#include "utility/text/format.h"

namespace lw {
namespace {

// Keeps the order of the lines and stores pointers to the pool's consumables, so these must
// outlive the offer. One unknown item id fails the whole offer with a ContentError instead of
// leaving its line out.
std::vector<ConsumablePackage> ContentsOf(const std::vector<IapPackageLine>& lines, IConsumableItemModelPool& items) {
  std::vector<ConsumablePackage> contents;
  for (const IapPackageLine& line : lines) {
    IConsumableItem* item = items.GetConsumableItem(line.ItemId);
    if (!item) throw ContentError("IapToItems", 0, Format("The daily delivery item {0} does not exist", line.ItemId));
    contents.push_back({line.Amount, &item->Consumable()});
  }
  return contents;
}

std::vector<IConsumable*> ConsumablesOf(const std::vector<ConsumablePackage>& contents) {
  std::vector<IConsumable*> consumables;
  for (const ConsumablePackage& package : contents) consumables.push_back(package.Consumable);
  return consumables;
}

AnalyticsContext OfferContext(int offerId) {
  return {{"OfferId", std::to_string(offerId)}};
}

AnalyticsContext DailyDeliveryCategory() {
  return {{"ShopCategory", EnumName(ShopCategoryType::DailyDelivery)}};
}

}  // namespace

// The initialisers depend on each other in the order in which the header declares the members: the
// contents feed the delivery, the delivery feeds hasCashToCollect_, and that feeds isPurchasable_.
// Moving a declaration would make one read a member that is not yet built.
DailyDeliveryOfferModel::DailyDeliveryOfferModel(int iapId, const OfferListings& listings, OfferPurchases& purchases,
                                                 IConsumableItemModelPool& items, IEventBus& bus, IDisposer& disposer,
                                                 Factory<SuperCashDelivery(int, std::vector<IConsumable*>)> deliveries,
                                                 IPurchaseInteractionTrackingService& tracking,
                                                 IInterstitialOfferInteractionModel& interstitials)
    : IapOfferModel(listings, purchases, iapId),
      bus_(bus),
      contents_(ContentsOf(Packages(), items)),
      tracking_(tracking),
      interstitials_(interstitials),
      delivery_(deliveries.Create(Id(), ConsumablesOf(contents_))),
      hasCashToCollect_(delivery_.TotalRemainingSuperCash()
                            .Select([](double superCash) { return superCash > 0; })
                            .ToReadOnlyProperty(disposer)),
      isPurchasable_(CombineLatest(Enabled(), hasCashToCollect_, [](bool enabled, bool toCollect) {
                       return enabled || toCollect;
                     }).ToReadOnlyProperty(disposer)) {}

// Gives a copy of the first line of the wanted kind in catalogue order; further lines of that kind
// stay reachable through Contents().
ConsumablePackage DailyDeliveryOfferModel::PackageWhere(bool daily) const {
  const auto found = std::ranges::find_if(
      contents_, [daily](const ConsumablePackage& package) { return package.Consumable->IsDaily() == daily; });
  if (found == contents_.end()) {
    throw ContentError("IapToItems", 0,
                       Format("The daily delivery offer {0} has no {1} item", Id(), daily ? "daily" : "first-time"));
  }
  return *found;
}

ConsumablePackage DailyDeliveryOfferModel::FirstTimePackage() const {
  return PackageWhere(false);
}

ConsumablePackage DailyDeliveryOfferModel::DailyPackage() const {
  return PackageWhere(true);
}

void DailyDeliveryOfferModel::Buy(const std::string& transactionId) {
  // Each purchase adds its days: two purchases in quick succession pay both.
  for (const ConsumablePackage& package : contents_) {
    // First-time items have no days to add; ActivateFirstTime grants them below.
    if (!package.Consumable->IsDaily()) continue;
    const ReactiveProperty<int> days = package.Consumable->StoredAmount();
    // A negative stored amount counts as no days: -1 with a package of 30 gives 30, while 5
    // remaining days give 35.
    days.Set(std::max(days.Value(), 0) + package.Amount);
  }
  // Comes after the loop, so that the delivery starts with the new days already stored.
  delivery_.ActivateFirstTime();
  AddToBoughtOffers();
  // Super cash is reported as it arrives, by the delivery; the rest here.
  TransactionLines received;
  for (const ConsumablePackage& package : contents_) {
    // The amount is reported as 1 whatever the package holds. An offer of daily items and super
    // cash alone leaves the list empty, and then no transaction is sent.
    if (package.Consumable->IsDaily() || package.Consumable->Type() == ConsumableType::SuperCash) continue;
    received.push_back({.Amount = 1, .Type = package.Consumable->Name()});
  }
  if (!received.empty()) SendEconomyTransaction(received, transactionId);
}

void DailyDeliveryOfferModel::OpenShop() {
  bus_.Publish(OpenShopCommand{ShopCategoryType::DailyDelivery});
  tracking_.StartRecording(InteractionAccessPoint::LinkDeliveryReady, DailyDeliveryCategory());
}

void DailyDeliveryOfferModel::TrackFullScreenOfferOpen(bool openedWithinShop) {
  // Inside the shop the opening is a step recorded with the offer's banner; elsewhere it is an
  // access point that starts a recording.
  if (openedWithinShop) {
    tracking_.Record(InteractionMidPoint::OfferBanner, OfferContext(Id()));
  } else {
    tracking_.StartRecording(InteractionAccessPoint::LinkDailyDelivery, OfferContext(Id()));
  }
}

void DailyDeliveryOfferModel::TrackOfferDisplayed() {
  // With cash left to collect, the display does not count as a reminder to buy again.
  // TrackReminderDismissed makes the same test, on the value at the time of dismissal.
  if (!hasCashToCollect_.Value()) tracking_.Record(InteractionMidPoint::Reminder, OfferContext(Id()));
}

void DailyDeliveryOfferModel::TrackReminderDismissed() {
  if (!hasCashToCollect_.Value()) interstitials_.EndRecording(Id());
}

}  // namespace lw
