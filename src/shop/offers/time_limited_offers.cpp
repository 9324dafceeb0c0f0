#include "shop/offers/time_limited_offers.h"

#include <algorithm>

#include "engine/clock/clock.h"
#include "features/tutorials/tutorial_flags.h"
#include "framework/events/dispatcher.h"
#include "framework/events/event_bus.h"
#include "framework/lifetime/disposer.h"
#include "savegame/model/offer_records.h"
#include "shop/offer_views/offer_views_events.h"
#include "ui/panels/panel_queue_service.h"
#include "utility/logging/logger.h"
#include "utility/timers/time_utility.h"

namespace lw {
namespace {

// The whole seconds of a span, rounded up, and at least `minimum`.
std::int64_t GetCountdownRemainingSeconds(std::int64_t minimum, TimeSpan span) {
  const std::int64_t seconds = span.Ticks > 0 ? (span.Ticks + TimeSpan::TicksPerSecond - 1) / TimeSpan::TicksPerSecond
                                              : span.Ticks / TimeSpan::TicksPerSecond;
  return std::max(minimum, seconds);
}

}  // namespace

AbstractTimeLimitedOfferModel::AbstractTimeLimitedOfferModel(const OfferModelServices& with,
                                                             ITimeLimitedOffersBackend& backend, int offerId)
    : IapOfferModel(with, offerId),
      backend_(backend),
      currentStock_(std::ranges::find(with.Record.BoughtOfferIds, Id()) != with.Record.BoughtOfferIds.end() ? 0 : 1),
      alreadyBought_(AllStocksBought()),
      isPurchasable_(CombineLatest(active_, Enabled(), [](bool active, bool enabled) { return active && enabled; })
                         .ToReadOnlyProperty(with.Disposer, false)),
      startTimer_(with.Disposer, [this] { UpdateState(); }),
      endTimer_(with.Disposer, [this] { UpdateState(); }) {}

void AbstractTimeLimitedOfferModel::Start() {
  UpdateActive();
  currentStock_.Skip(1).Subscribe(with_.Disposer, [this](std::int64_t) {
    alreadyBought_.Set(AllStocksBought());
    UpdateActive();
  });
  const ReadOnlyCollection<TimeLimitedOfferData> windows = backend_.AvailableTimeLimitedOffers();
  Merge(windows.ObserveCountChanged().AsUnit(), windows.ObserveReplace().AsUnit(), windows.ObserveReset())
      .Subscribe(with_.Disposer, [this] { UpdateOfferData(); });
  UpdateOfferData();
}

void AbstractTimeLimitedOfferModel::UpdateOfferData() {
  const ReadOnlyCollection<TimeLimitedOfferData> windows = backend_.AvailableTimeLimitedOffers();
  const auto entry =
      std::ranges::find_if(windows, [this](const TimeLimitedOfferData& window) { return window.StoreId == StoreId(); });
  data_ = entry == windows.end() ? std::nullopt : std::optional(*entry);
  UpdateStocks();
  UpdateState();
}

void AbstractTimeLimitedOfferModel::UpdateStocks() {
  if (!data_) return;
  const auto bought = std::ranges::count(with_.Record.BoughtOfferIds, Id());
  currentStock_.Set(data_->AvailableStock - bought);
}

bool AbstractTimeLimitedOfferModel::AllStocksBought() const {
  if (currentStock_.Value() < 1) return true;
  if (data_ && data_->AvailableStock > 1) return false;
  return std::ranges::find(with_.Record.BoughtOfferIds, Id()) != with_.Record.BoughtOfferIds.end();
}

bool AbstractTimeLimitedOfferModel::IsInDateRange() const {
  return data_ && TimeUtility::IsWithinTimeFrame(data_->StartTime, data_->EndTime);
}

void AbstractTimeLimitedOfferModel::UpdateOfferEndTimer(DateTime localNow) {
  if (IsInDateRange()) {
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
  currentStock_.Set(currentStock_.Value() - 1);
}

TimeLimitedOfferModel::TimeLimitedOfferModel(const OfferModelServices& with, ITimeLimitedOffersBackend& backend,
                                             ILogger& logger, int offerId)
    : AbstractTimeLimitedOfferModel(with, backend, offerId),
      logger_(logger),
      startUp_(CustomLifecycle::Create(with.Disposer)),
      lastChance_(CustomLifecycle::Create(with.Disposer)) {
  Start();
  SetupStartUpInterstitial();
  SetupLastChance();
  with.Dispatcher.OnApplicationPauseLeave().Subscribe(with.Disposer, [this] { UpdateState(); });
  with.Tutorial.IsTimeLimitedOfferUnlocked().Skip(1).Subscribe(with.Disposer, [this](bool) { UpdateState(); });
}

bool TimeLimitedOfferModel::OfferAvailable() const {
  const ITutorialModel& tutorial = with_.Tutorial;
  return (tutorial.IsTimeLimitedOfferUnlocked().Value() || tutorial.IsGoldMineUnlocked()) && IsInDateRange() &&
         !IsAlreadyBought().Value();
}

void TimeLimitedOfferModel::UpdateState() {
  const DateTime now = Clock::LocalNow();
  UpdateOfferEndTimer(now);
  UpdateOfferStartTimer(now);
}

bool TimeLimitedOfferModel::WasShownAtStartUp() const {
  return ContainsOfferId(with_.Record.OffersAlreadyShownAtStartUp, Id());
}

bool TimeLimitedOfferModel::IsSegmentedTimeLimited() const {
  return Settings().Segmented && Settings().TimeLimited;
}

void TimeLimitedOfferModel::SetupStartUpInterstitial() {
  IsPurchasable()
      .First(
          [this](bool purchasable) { return purchasable && Data() && Data()->ShowOnceOnStart && !WasShownAtStartUp(); })
      .Subscribe(startUp_, [this] {
        with_.Queue.OnPanelOpenOpportunity(PanelQueuePriority::TimeLimitedOffers, 0)
            .First()
            .Subscribe(startUp_, [this] {
              // It may have ended, or been bought, while it waited for its turn.
              if (IsPurchasable().Value() && !WasShownAtStartUp()) OpenOfferInterstitially();
            });
      });
}

void TimeLimitedOfferModel::OpenOfferInterstitially() {
  if (with_.Offers.IsOfferInCategory(Id(), ShopCategoryType::OfferSet)) {
    with_.Bus.Publish(OpenOfferSetPanelCommand{IapId(), InterstitialOpeningReason::Automatically});
  } else if (IsSegmentedTimeLimited()) {
    with_.Bus.Publish(OpenSegmentedOfferPanelCommand{IapId()});
  } else {
    with_.Bus.Publish(OpenFullscreenOfferPanelCommand{IapId(), OfferPanelOpeningReason::Interstitially});
  }
  with_.Record.OffersAlreadyShownAtStartUp.push_back(IapId());
}

// Only an offer that can be bought gets its last chance: one that has ended, is sold out, or that the backend no
// longer lists would otherwise open its panel again at every game level, for good. The test runs again at every tick
// of the countdown, so an offer shown at start-up has its last chance once that panel has closed.
void TimeLimitedOfferModel::SetupLastChance() {
  if (!IsSegmentedTimeLimited()) return;
  CombineLatest(RemainingSeconds(), IsPurchasable(), [](std::int64_t, bool purchasable) {
    return purchasable;
  }).First([this](bool purchasable) {
      return purchasable && WasShownAtStartUp();
    }).Subscribe(lastChance_, [this] { OpenOfferAsLastChance(); });
}

void TimeLimitedOfferModel::OpenOfferAsLastChance() {
  with_.Store.Initialized().IfTrue().First().Subscribe(lastChance_, [this] {
    with_.Queue.OnPanelOpenOpportunity(PanelQueuePriority::TimeLimitedOffers, 0).First().Subscribe(lastChance_, [this] {
      if (IsPurchasable().Value()) with_.Bus.Publish(OpenSegmentedOfferPanelCommand{IapId(), true});
    });
  });
}

void TimeLimitedOfferModel::Buy(const std::string& transactionId) {
  if (IsAlreadyBought().Value()) logger_.Critical("Time Limited Offer already owned. IapId: {0}", IapId());
  AbstractTimeLimitedOfferModel::Buy(transactionId);
}

}  // namespace lw
