/*
 * Sells an offer while a time window listed by the backend is open and stock remains. A change in
 * the backend's list is copied into data_, from which the stock, the two countdowns and the active
 * state are worked out again. Each countdown calls UpdateState when it ends, so the start of the
 * window leads to the countdown to its end, and that to the close of the sale. A purchase lowers
 * the stock, and the subscription made in Start carries this on to the bought flag. The concrete
 * model adds the tutorial condition and two panel openings that wait for their turn.
 */
#include "shop/offers/time_limited_offers.h"

#include <algorithm>

#include "engine/clock/clock.h"
#include "framework/events/dispatcher.h"
#include "framework/events/event_bus.h"
#include "framework/lifetime/disposer.h"
#include "savegame/model/offer_records.h"
#include "shop/offer_views/offer_views_events.h"
#include "shop/offers/offer_panel_turns.h"
#include "tutorial_flags/tutorial_flags.h"
#include "utility/logging/logger.h"
#include "utility/timers/time_utility.h"

namespace lw {
namespace {

// The whole seconds of a span, rounded up, and at least `minimum`.
std::int64_t GetCountdownRemainingSeconds(std::int64_t minimum, TimeSpan span) {
  // Integer division truncates towards zero, so only a positive span needs the added ticks: 1.2
  // seconds becomes 2, while -1.5 becomes -1 and is then raised to the minimum. Rounding down
  // would end a countdown before its moment has come.
  const std::int64_t seconds = span.Ticks > 0 ? (span.Ticks + TimeSpan::TicksPerSecond - 1) / TimeSpan::TicksPerSecond
                                              : span.Ticks / TimeSpan::TicksPerSecond;
  return std::max(minimum, seconds);
}

}  // namespace

AbstractTimeLimitedOfferModel::AbstractTimeLimitedOfferModel(const OfferListings& listings, OfferPurchases& purchases,
                                                             IapSavegame& record, IDisposer& disposer,
                                                             ITimeLimitedOffersBackend& backend, int offerId)
    : IapOfferModel(listings, purchases, offerId),
      record_(record),
      disposer_(disposer),
      backend_(backend),
      currentStock_(std::ranges::find(record.BoughtOfferIds, Id()) != record.BoughtOfferIds.end() ? 0 : 1),
      alreadyBought_(AllStocksBought()),
      isPurchasable_(CombineLatest(active_, Enabled(), [](bool active, bool enabled) { return active && enabled; })
                         .ToReadOnlyProperty(disposer, false)),
      startTimer_(disposer, [this] { UpdateState(); }),
      endTimer_(disposer, [this] { UpdateState(); }) {}

// Runs from the derived constructor, because it reaches UpdateState, whose override a base
// constructor could not call. The stock subscription comes before UpdateOfferData so that the
// stock computed there already updates alreadyBought_.
void AbstractTimeLimitedOfferModel::Start() {
  UpdateActive();
  currentStock_.Skip(1).Subscribe(disposer_, [this](std::int64_t) {
    alreadyBought_.Set(AllStocksBought());
    UpdateActive();
  });
  const ReadOnlyCollection<TimeLimitedOfferData> windows = backend_.AvailableTimeLimitedOffers();
  // A replaced window leaves the count unchanged, so watching the count alone would miss new times
  // or a new stock.
  Merge(windows.ObserveCountChanged().AsUnit(), windows.ObserveReplace().AsUnit(), windows.ObserveReset())
      .Subscribe(disposer_, [this] { UpdateOfferData(); });
  UpdateOfferData();
}

void AbstractTimeLimitedOfferModel::UpdateOfferData() {
  const ReadOnlyCollection<TimeLimitedOfferData> windows = backend_.AvailableTimeLimitedOffers();
  const auto entry =
      std::ranges::find_if(windows, [this](const TimeLimitedOfferData& window) { return window.StoreId == StoreId(); });
  // With no window for this StoreId, data_ is empty: the stock keeps its last value, and
  // UpdateState finds the offer out of range.
  data_ = entry == windows.end() ? std::nullopt : std::optional(*entry);
  UpdateStocks();
  UpdateState();
}

void AbstractTimeLimitedOfferModel::UpdateStocks() {
  if (!data_) return;
  const auto bought = std::ranges::count(record_.BoughtOfferIds, Id());
  // Purchases are counted by repeated ids: with 5 available and the id stored twice, 3 remain. The
  // result goes below zero if the backend lowers the stock under what was bought, which is why
  // AllStocksBought tests for less than 1.
  currentStock_.Set(data_->AvailableStock - bought);
}

bool AbstractTimeLimitedOfferModel::AllStocksBought() const {
  if (currentStock_.Value() < 1) return true;
  // With several in stock, one stored purchase does not make the offer bought: 3 available and 1
  // bought leaves 2, so it stays on sale. For a single item, or without data, one stored id is
  // enough.
  if (data_ && data_->AvailableStock > 1) return false;
  return std::ranges::find(record_.BoughtOfferIds, Id()) != record_.BoughtOfferIds.end();
}

bool AbstractTimeLimitedOfferModel::IsInDateRange() const {
  return data_ && TimeUtility::IsWithinTimeFrame(data_->StartTime, data_->EndTime);
}

void AbstractTimeLimitedOfferModel::UpdateOfferEndTimer(DateTime localNow) {
  if (IsInDateRange()) {
    // The minimum of 1 keeps the countdown from being set to zero while the range test still
    // holds.
    endTimer_.Update(GetCountdownRemainingSeconds(1, data_->EndTime - localNow));
  } else {
    endTimer_.Stop();
  }
  UpdateActive();
}

void AbstractTimeLimitedOfferModel::UpdateOfferStartTimer(DateTime localNow) {
  if (data_ && data_->StartTime - localNow > TimeSpan{}) {
    startTimer_.Start(GetCountdownRemainingSeconds(0, data_->StartTime - localNow));
  } else {
    startTimer_.Stop();
  }
}

void AbstractTimeLimitedOfferModel::Buy(const std::string& transactionId) {
  Grant(transactionId);
  AddToBoughtOffers();
  // Setting the stock runs the subscription from Start, which refreshes the bought flag and the
  // active state.
  currentStock_.Set(currentStock_.Value() - 1);
}

TimeLimitedOfferModel::TimeLimitedOfferModel(const OfferListings& listings, OfferPurchases& purchases,
                                             IIapService& store, IOfferDataService& offers, IapSavegame& record,
                                             ITutorialModel& tutorial, OfferPanelTurns& panels, IDispatcher& dispatcher,
                                             IDisposer& disposer, ITimeLimitedOffersBackend& backend, ILogger& logger,
                                             int offerId)
    : AbstractTimeLimitedOfferModel(listings, purchases, record, disposer, backend, offerId),
      store_(store),
      offers_(offers),
      record_(record),
      tutorial_(tutorial),
      panels_(panels),
      logger_(logger),
      startUp_(CustomLifecycle::Create(disposer)),
      lastChance_(CustomLifecycle::Create(disposer)) {
  Start();
  SetupStartUpInterstitial();
  SetupLastChance();
  // The local clock moves on during a pause, so both countdowns are measured afresh from the
  // current time.
  dispatcher.OnApplicationPauseLeave().Subscribe(disposer, [this] { UpdateState(); });
  tutorial.IsTimeLimitedOfferUnlocked().Skip(1).Subscribe(disposer, [this](bool) { UpdateState(); });
}

bool TimeLimitedOfferModel::OfferAvailable() const {
  const ITutorialModel& tutorial = tutorial_;
  return (tutorial.IsTimeLimitedOfferUnlocked().Value() || tutorial.IsGoldMineUnlocked()) && IsInDateRange() &&
         !IsAlreadyBought().Value();
}

void TimeLimitedOfferModel::UpdateState() {
  const DateTime now = Clock::LocalNow();
  UpdateOfferEndTimer(now);
  UpdateOfferStartTimer(now);
}

bool TimeLimitedOfferModel::WasShownAtStartUp() const {
  return ContainsOfferId(record_.OffersAlreadyShownAtStartUp, Id());
}

bool TimeLimitedOfferModel::IsSegmentedTimeLimited() const {
  return Settings().Segmented && Settings().TimeLimited;
}

void TimeLimitedOfferModel::SetupStartUpInterstitial() {
  // Waits for the first moment the offer can be bought, so a window that opens during play counts
  // too. First lets this through once per model; if the offer has ended by its turn, this model
  // does not try again.
  IsPurchasable()
      .First(
          [this](bool purchasable) { return purchasable && Data() && Data()->ShowOnceOnStart && !WasShownAtStartUp(); })
      .Subscribe(startUp_, [this] {
        panels_.AtNextTurn(PanelQueuePriority::TimeLimitedOffers, 0, startUp_, [this] {
          // It may have ended, or been bought, while it waited for its turn.
          if (IsPurchasable().Value() && !WasShownAtStartUp()) OpenOfferInterstitially();
        });
      });
}

void TimeLimitedOfferModel::OpenOfferInterstitially() {
  // The category is tested first, so a segmented offer that belongs to an offer set opens the
  // set's panel.
  if (offers_.IsOfferInCategory(Id(), ShopCategoryType::OfferSet)) {
    panels_.Open(OpenOfferSetPanelCommand{IapId(), InterstitialOpeningReason::Automatically});
  } else if (IsSegmentedTimeLimited()) {
    panels_.Open(OpenSegmentedOfferPanelCommand{IapId()});
  } else {
    panels_.OpenFullscreen(IapId());
  }
  // The stored id stops a second start-up opening and, for a segmented offer, is what lets the
  // last chance begin.
  record_.OffersAlreadyShownAtStartUp.push_back(IapId());
}

// Only an offer that can be bought gets its last chance: one that has ended, is sold out, or that the backend no
// longer lists would otherwise open its panel again at every game level, for good. The test runs again at every tick
// of the countdown, so an offer shown at start-up has its last chance once that panel has closed.
void TimeLimitedOfferModel::SetupLastChance() {
  if (!IsSegmentedTimeLimited()) return;
  // The seconds are discarded and serve only as a tick: WasShownAtStartUp is a plain test that
  // announces no change, so something has to make it run again.
  CombineLatest(RemainingSeconds(), IsPurchasable(), [](std::int64_t, bool purchasable) {
    return purchasable;
  }).First([this](bool purchasable) {
      return purchasable && WasShownAtStartUp();
    }).Subscribe(lastChance_, [this] { OpenOfferAsLastChance(); });
}

void TimeLimitedOfferModel::OpenOfferAsLastChance() {
  store_.Initialized().IfTrue().First().Subscribe(lastChance_, [this] {
    panels_.AtNextTurn(PanelQueuePriority::TimeLimitedOffers, 0, lastChance_, [this] {
      // Checked again because the offer can end or sell out while waiting for the store and for
      // its turn.
      if (IsPurchasable().Value()) panels_.Open(OpenSegmentedOfferPanelCommand{IapId(), true});
    });
  });
}

void TimeLimitedOfferModel::Buy(const std::string& transactionId) {
  // This only logs; the purchase is still granted and the stock lowered, for example from 0 to -1,
  // which still counts as sold out.
  if (IsAlreadyBought().Value()) logger_.Critical("Time Limited Offer already owned. IapId: {0}", IapId());
  AbstractTimeLimitedOfferModel::Buy(transactionId);
}

}  // namespace lw
