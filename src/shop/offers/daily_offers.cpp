/*
 * Decides which offers each day shows and when they can be bought. The cycler turns the local day
 * into a limited or a progress day, and both choosers subscribe to it: one draws a set of limited
 * offers, the other picks a single progress offer. Each offer model combines its chooser's choice
 * with its own state into IsPurchasable. Choosers and models share the savegame record, where Buy
 * writes the purchase that later choices read. The day's kind is worked out again on return from a
 * pause, after an unlock or through the cheat call.
 */
#include "shop/offers/daily_offers.h"

#include <algorithm>
#include <cstdlib>

#include "domain/mine_identifier.h"
#include "engine/clock/clock.h"
#include "engine/core/random.h"
#include "framework/events/dispatcher.h"
#include "framework/events/event_bus.h"
#include "framework/events/game_events.h"
#include "framework/panels/panel_view.h"
#include "mine/production/tier/tier_events.h"
#include "savegame/model/offer_records.h"
#include "shop/offer_views/offer_views_events.h"
#include "shop/offers/offer_config.h"
#include "shop/offers/offers_events.h"
#include "shop/shop_panel.h"
#include "tutorial_flags/tutorial_flags.h"
#include "utility/timers/time_utility.h"

namespace lw {

// The day's kind is computed in the initializer list by a method that reads firstStart_ and
// record_, so both have to stay declared before offerTypeOfTheDay_.
OfferCycler::OfferCycler(const AppFirstStartedTime& firstStart, IapSavegame& record, IDispatcher& dispatcher,
                         IEventBus& bus, IDisposer& disposer)
    : firstStart_(firstStart.Local), record_(record), offerTypeOfTheDay_(GetOfferTypeOfTheDay()) {
  dispatcher.OnApplicationPauseLeave().Subscribe(disposer, [this] { Evaluate(); });
  bus.OnEvent<ProgressOfferUnlockedEvent>().Subscribe(disposer, [this] {
    // Flipped on a limited day only: day 3 without offset is limited, and with it counts as 4, a
    // progress day. On a day that is already progress, a flip would turn it into a limited one.
    if (GetOfferTypeOfTheDay() == IapType::LimitedOffer)
      record_.LimitedOfferCycleOffset = !record_.LimitedOfferCycleOffset;
    Evaluate();
  });
}

IapType OfferCycler::GetOfferTypeOfTheDay() const {
  const int day = TimeUtility::GetLocalTimeDaysSince(firstStart_.Date()) + (record_.LimitedOfferCycleOffset ? 1 : 0);
  // Day 0 is progress, day 1 limited. A negative odd day leaves -1 in C++, not 1, and so falls to
  // progress.
  return day % 2 == 1 ? IapType::LimitedOffer : IapType::ProgressOffer;
}

LimitedOfferChooser::LimitedOfferChooser(IIapService& store, IOfferDataService& offers,
                                         ISegmentedOffersDataModel& segments, IOfferCycler& cycler, IapSavegame& record,
                                         IOfferModelNotificationPersistence& notificationPersistence,
                                         ITutorialModel& tutorial, IDispatcher& dispatcher, IEventBus& bus,
                                         IDisposer& disposer)
    : offers_(offers),
      segments_(segments),
      cycler_(cycler),
      record_(record),
      notificationPersistence_(notificationPersistence),
      tutorial_(tutorial),
      bus_(bus),
      products_(store.GetAllIapProductsOfType(IapType::LimitedOffer)) {
  cycler.OfferTypeOfTheDay().Subscribe(disposer, [this](IapType) { UpdateOffers(false); });
  dispatcher.OnApplicationPauseLeave().Subscribe(disposer, [this] { UpdateOffers(false); });
  bus.OnEvent<OpenPanelEvent>().Subscribe(disposer, [this](const OpenPanelEvent& event) {
    // The cast gives null for other panels, so impressions go out only when the shop itself opens.
    if (dynamic_cast<IapShopView*>(event.OpeningPanel)) PublishImpressions();
  });
}

// The active flag is set before the collection changes, because LimitedOfferModel reads both
// whenever the count changes. If the first chosen id is already listed, the collection is left
// alone and its subscribers hear nothing.
void LimitedOfferChooser::UpdateOffers(bool force) {
  isLimitedOffersActive_.Set(cycler_.OfferTypeOfTheDay().Value() == IapType::LimitedOffer);
  const std::vector<int> ids = ChooseIapIds(force);
  if (ids.empty()) return currentOffer_.Clear();
  if (ContainsOfferId(currentOffer_.Items(), ids.front())) return;
  currentOffer_.Clear();
  for (const int id : ids) currentOffer_.Add(id);
}

// The order of the checks matters. A forced call skips the day's kind and the stored set; a day of
// the other kind gives nothing; a stored set of today is returned with its notification notes
// untouched. Only after these is a new draw considered.
std::vector<int> LimitedOfferChooser::ChooseIapIds(bool force) {
  if (force) {
    ClearDismissedNotifications();
    return SelectIapIdsByValueFactor(cheatValueFactor_);
  }
  if (cycler_.OfferTypeOfTheDay().Value() != IapType::LimitedOffer) {
    ClearDismissedNotifications();
    return {};
  }
  if (HasActiveOffers()) return CurrentIds();
  const bool sameCycle = SameOfferCycle();
  ClearDismissedNotifications();
  // Drawn today but nothing stored any more, as after buying the whole set: there is no second
  // draw on the same day.
  if (sameCycle) return {};
  const std::optional<int> factor = GetRandomValueFactor();
  // Without a factor nothing is stored, so the next update tries the draw again.
  return factor ? SelectIapIdsByValueFactor(*factor) : std::vector<int>{};
}

// Walks the products rather than the stored ids, so the result has catalogue order and a stored id
// without a product drops out.
std::vector<int> LimitedOfferChooser::CurrentIds() const {
  std::vector<int> ids;
  for (const IapProduct& product : products_) {
    if (ContainsOfferId(record_.CurrentLimitedOfferIds, product.Id)) ids.push_back(product.Id);
  }
  return ids;
}

bool LimitedOfferChooser::HasActiveOffers() const {
  return !record_.CurrentLimitedOfferIds.empty() && SameOfferCycle();
}

// A draw stored while the clock was days ahead is today's, so the offers do not stay until that day.
bool LimitedOfferChooser::SameOfferCycle() const {
  // Writes the corrected time into the savegame, although the method is const, and has to run
  // before the count: a day still ahead would count as negative, which is also below 1.
  TimeUtility::PullBackFutureDay(record_.LastTimeRandomOfferGenerated.Time);
  return TimeUtility::GetLocalTimeDaysSince(record_.LastTimeRandomOfferGenerated.Time) < 1;
}

bool LimitedOfferChooser::CanBuyOffer() const {
  return tutorial_.IsLimitedOfferUnlocked() && !AllOffersBoughtToday();
}

bool LimitedOfferChooser::AllOffersBoughtToday() const {
  // Both parts are needed: after buying one offer of two the stored set still holds the other, so
  // this stays false.
  return TimeUtility::GetLocalTimeDaysSince(record_.LastTimeLimitedOfferBought.Time) == 0 &&
         record_.CurrentLimitedOfferIds.empty();
}

// Collects distinct factors, so the number of offers behind a factor does not weigh in the draw:
// offers with 2, 2, 2 and 5 give the list 2, 5.
std::optional<int> LimitedOfferChooser::GetRandomValueFactor() const {
  std::vector<int> factors;
  const auto note = [&factors](const IapProduct& product) {
    if (std::ranges::find(factors, product.ValueFactor) == factors.end()) factors.push_back(product.ValueFactor);
  };
  for (const IapProduct& product : products_) {
    if (!offers_.GetOfferData(product.Id).Segmented) note(product);
  }
  // Adds the segmented offers open to this player; a factor noted in the first pass is not added
  // twice.
  for (const IapProduct& product : products_) {
    if (segments_.AvailableSegmentedOffers().Contains(product.StoreId)) note(product);
  }
  // No limited offer that the player may see: no offers today.
  if (factors.empty()) return std::nullopt;
  if (factors.size() == 1) return factors.front();
  // Relies on Range leaving out its upper bound: three factors need an index from 0 to 2.
  return factors[static_cast<std::size_t>(Random::Range(0, static_cast<int>(factors.size())))];
}

std::vector<int> LimitedOfferChooser::SelectIapIdsByValueFactor(int valueFactor) {
  std::vector<int> matching;
  for (const IapProduct& product : products_) {
    if (product.ValueFactor == valueFactor) matching.push_back(product.Id);
  }
  if (matching.empty()) return {};
  // Read before the record is overwritten, so that the created event goes out only for ids not in
  // the stored set. With 11 stored and 11 and 12 matching, only 12 is announced.
  const std::vector<int> current = CurrentIds();
  for (const int id : matching) {
    if (!ContainsOfferId(current, id)) bus_.Publish(LimitedOfferCreatedEvent{id});
  }
  // Time and ids belong together: SameOfferCycle reads the first, HasActiveOffers both.
  record_.LastTimeRandomOfferGenerated.Time = Clock::LocalNow();
  record_.CurrentLimitedOfferIds = matching;
  return matching;
}

void LimitedOfferChooser::ClearDismissedNotifications() {
  std::vector<int> ids;
  for (const IapProduct& product : products_) ids.push_back(product.Id);
  notificationPersistence_.RemoveAll(ids);
}

void LimitedOfferChooser::PublishImpressions() {
  if (!HasActiveOffers() || !CanBuyOffer()) return;
  // Buy erases its id from the stored set, so offers already bought get no impression.
  for (const int id : CurrentIds()) bus_.Publish(LimitedOfferImpressionEvent{id});
}

// The timer closes the offer by setting active_ to false, and isPurchasable_ is built from
// active_, so active_ has to be declared before both.
LimitedOfferModel::LimitedOfferModel(const OfferListings& listings, OfferPurchases& purchases,
                                     ILimitedOfferChooser& chooser, ITutorialModel& tutorial, IapSavegame& record,
                                     IDispatcher& dispatcher, IDisposer& disposer, int offerId)
    : IapOfferModel(listings, purchases, offerId),
      chooser_(chooser),
      tutorial_(tutorial),
      record_(record),
      active_(IsLimitedOfferPurchasable()),
      timer_(disposer, [this] { active_.Set(false); }),
      isPurchasable_(CombineLatest(active_, Enabled(), [](bool active, bool enabled) {
                       return active && enabled;
                     }).ToReadOnlyProperty(disposer, false)) {
  chooser.IsLimitedOffersActive().Subscribe(disposer, [this](bool) {
    active_.Set(IsLimitedOfferPurchasable());
    // Stop has to follow Set: a change of active_ starts the timer again through the last
    // subscription below.
    if (!active_.Value()) timer_.Stop();
  });
  chooser.CurrentOffer().ObserveCountChanged(true).Subscribe(disposer, [this](int) {
    isAlreadyBought_.Set(!IsLimitedOfferPurchasable());
    active_.Set(IsLimitedOfferPurchasable());
  });
  AdjustTimer();
  // The countdown is set anew from the clock after a pause.
  dispatcher.OnApplicationPauseLeave().Subscribe(disposer, [this] { AdjustTimer(); });
  active_.Subscribe(disposer, [this](bool) { AdjustTimer(); });
}

bool LimitedOfferModel::IsLimitedOfferPurchasable() const {
  return tutorial_.IsLimitedOfferUnlocked() && chooser_.CurrentOffer().Contains(Id()) &&
         chooser_.IsLimitedOffersActive().Value();
}

void LimitedOfferModel::AdjustTimer() {
  // The extra second lets the timer end when the new local day has begun: 10 seconds before
  // midnight it runs for 11.
  timer_.Start(Clock::SecondsToLocalMidnight() + 1);
}

void LimitedOfferModel::Buy(const std::string& transactionId) {
  // Grant comes first because it throws on a bad line; the purchase is then not noted.
  Grant(transactionId);
  record_.LastTimeLimitedOfferBought.Time = Clock::LocalNow();
  AddToBoughtOffers();
  std::erase(record_.CurrentLimitedOfferIds, Id());
  // The chooser's collection is not changed by a purchase, so no count event would update these
  // two flags.
  isAlreadyBought_.Set(true);
  active_.Set(false);
}

ProgressOfferChooser::ProgressOfferChooser(IIapService& store, IOfferDataService& offers, const IapOfferConfig& config,
                                           IOfferCycler& cycler, IapSavegame& record,
                                           IOfferModelNotificationPersistence& notificationPersistence,
                                           ITutorialModel& tutorial, IDispatcher& dispatcher, IEventBus& bus,
                                           IDisposer& disposer)
    : store_(store),
      cycler_(cycler),
      record_(record),
      notificationPersistence_(notificationPersistence),
      tutorial_(tutorial),
      bus_(bus),
      data_(config.ProgressOffer),
      endOfDay_(disposer) {
  for (const IapType type : {IapType::StarterPackage, IapType::ProgressOffer}) {
    for (const IapProduct& product : store.GetAllIapProductsOfType(type)) {
      // The first entry of an id wins, so each offer appears once, with starter packages ahead of
      // progress offers.
      if (std::ranges::find(unlocks_, product.Id, &Unlock::OfferId) != unlocks_.end()) continue;
      unlocks_.push_back({product.Id, offers.GetOfferData(product.Id).UnlockMineIdCondition});
    }
  }
  cycler.OfferTypeOfTheDay().Subscribe(disposer, [this](IapType) { currentOffer_.Set(ChooseNewProgressOffer()); });
  bus.OnEvent<TierNewCorridorUnlockedEvent>().Subscribe(disposer, [this](const TierNewCorridorUnlockedEvent& event) {
    // The tier must match exactly; creating a later shaft does not unlock the offer.
    if (IsCurrentMineUnprestiged() && CurrentMineHasProgressOffers() &&
        event.UnlockedTier == data_.TierToShowOtherOffers) {
      UnlockOffer();
    }
  });
  bus.OnEvent<MineRegionUnlockedEvent>().Subscribe(disposer, [this] {
    if (CurrentMineHasProgressOffers() && IsCurrentMineUnprestiged()) UnlockOffer();
  });
  bus.OnEvent<IapPurchaseCompletedEvent>().Subscribe(disposer, [this](const IapPurchaseCompletedEvent& event) {
    // Moves on to the next offer, which needs the bought id to be in BoughtOfferIds by then;
    // otherwise the same one is chosen again.
    if (event.IapProduct.IapType == IapType::ProgressOffer) currentOffer_.Set(ChooseNewProgressOffer());
  });
  StartEndOfDayCountdown();
  dispatcher.OnApplicationPauseLeave().Subscribe(disposer, [this] { StartEndOfDayCountdown(); });
}

// Choosing has side effects on a progress day: it removes the notification notes of all offers in
// unlocks_ and empties the stored limited set. On a limited day it returns before touching either.
std::optional<int> ProgressOfferChooser::ChooseNewProgressOffer() {
  if (cycler_.OfferTypeOfTheDay().Value() != IapType::ProgressOffer) return std::nullopt;
  std::vector<int> ids;
  for (const Unlock& unlock : unlocks_) ids.push_back(unlock.OfferId);
  notificationPersistence_.RemoveAll(ids);
  record_.CurrentLimitedOfferIds.clear();
  std::vector<Unlock> candidates;
  for (const Unlock& unlock : unlocks_) {
    if (IsMineConditionSatisfied(unlock.MineId)) candidates.push_back(unlock);
  }
  // Sorted by mine and walked from the end, so the highest mine comes first and, within a mine,
  // the entry listed last. With offers 10 for mine 1 and 11 and 12 for mine 3, the order is 12,
  // 11, 10; if 12 is bought, 11 is chosen.
  std::ranges::stable_sort(candidates, {}, &Unlock::MineId);
  for (auto candidate = candidates.rbegin(); candidate != candidates.rend(); ++candidate) {
    if (candidate->OfferId == 0) break;
    if (!ContainsOfferId(record_.BoughtOfferIds, candidate->OfferId)) return candidate->OfferId;
  }
  return std::nullopt;
}

bool ProgressOfferChooser::IsMineConditionSatisfied(int mineId) const {
  const int needed = mineId == IMineIdentifierData::CoalMineId ? 3 : 2;
  // A prestige is enough by itself, whatever the present tier count.
  return tutorial_.GetTierCountForMine(mineId) >= needed || tutorial_.GetPrestigeCountForMine(mineId) > 0;
}

bool ProgressOfferChooser::CurrentMineHasProgressOffers() const {
  const int mine = tutorial_.CurrentMineNumber();
  // The coal mine is left out of unlocking by play, though its offers can still be chosen for the
  // day.
  return mine != IMineIdentifierData::CoalMineId &&
         std::ranges::find(unlocks_, mine, &Unlock::MineId) != unlocks_.end();
}

bool ProgressOfferChooser::IsCurrentMineUnprestiged() const {
  return tutorial_.GetPrestigeCountForMine(tutorial_.CurrentMineNumber()) < 1;
}

void ProgressOfferChooser::UnlockOffer() {
  if (!store_.Initialized().Value()) return;
  // Published before choosing, so that the cycler can turn a limited day into a progress day
  // first. The explicit choice afterwards also covers a day that was progress already, when the
  // cycler's value does not change.
  bus_.Publish(ProgressOfferUnlockedEvent{});
  currentOffer_.Set(ChooseNewProgressOffer());
  const std::optional<int> current = currentOffer_.Value();
  if (!current) return;
  const auto unlock = std::ranges::find(unlocks_, *current, &Unlock::OfferId);
  // The choice may belong to another mine: with mine 2 open and an offer of mine 4 chosen, nothing
  // is announced.
  if (unlock != unlocks_.end() && unlock->MineId == tutorial_.CurrentMineNumber()) onOfferUnlocked_.OnNext();
}

void ProgressOfferChooser::StartEndOfDayCountdown() {
  // No action hangs on this countdown; it only feeds the RemainingSeconds that the models pass on.
  endOfDay_.Start(Clock::SecondsToLocalMidnight());
}

ProgressOfferModel::ProgressOfferModel(const OfferListings& listings, OfferPurchases& purchases,
                                       IProgressOfferChooser& chooser, IEventBus& bus, IDisposer& disposer, int offerId)
    : IapOfferModel(listings, purchases, offerId),
      chooser_(chooser),
      bus_(bus),
      isAlreadyBought_(IsInBoughtOffers()),
      isPurchasable_(CombineLatest(chooser.CurrentOffer(), Enabled(), isAlreadyBought_,
                                   [id = Id()](const std::optional<int>& current, bool enabled, bool bought) {
                                     // An empty choice compares unequal to any id, so on a day
                                     // without a progress offer this is false.
                                     return current == id && enabled && !bought;
                                   })
                         .ToReadOnlyProperty(disposer, false)) {
  chooser.OnOfferUnlocked().Subscribe(disposer, [this] {
    // Each progress model hears the signal, but only the one whose id is the current choice passes
    // this test and opens its panel.
    if (isPurchasable_.Value()) bus_.Publish(OpenProgressOfferPanelCommand{IapId()});
  });
}

void ProgressOfferModel::Buy(const std::string& transactionId) {
  Grant(transactionId);
  AddToBoughtOffers();
  // Makes the offer unpurchasable at once, without waiting for the chooser to pick another.
  isAlreadyBought_.Set(true);
}

}  // namespace lw
