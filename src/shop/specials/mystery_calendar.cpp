/*
 * Runs the mystery calendars: it checks their configuration against the catalogue, works out each
 * calendar's current day from the local date and sells each day's offer on that day. The timers,
 * the return from a pause and the cheat command all lead to the same recomputation of the day. A
 * new day then reaches the offers, which work out again whether they can be bought, how long they
 * last and whether the panel should open by itself. Purchases are kept per calendar in the
 * savegame record, as positive offer ids.
 */
#include "shop/specials/mystery_calendar.h"

#include <algorithm>
#include <cstdlib>

#include "engine/clock/clock.h"
#include "engine/core/errors.h"
#include "framework/events/dispatcher.h"
#include "framework/events/event_bus.h"
#include "framework/lifetime/disposer.h"
#include "framework/panels/panel_view.h"
#include "localization/script_localization.h"
#include "savegame/model/offer_records.h"
#include "savegame/model/savegame_events.h"
#include "shop/offer_views/offer_views_interfaces.h"
#include "shop/specials/mystery_calendar_panel.h"
#include "tutorial_flags/tutorial_flags.h"
#include "ui/panels/panel_queue_service.h"
#include "utility/text/format.h"

namespace lw {
namespace {

constexpr const char* ConfigFile = "config/mystery_calendar.json";

// Never less than 1, so a timer is not started with nothing left: 0.4 seconds before midnight
// gives 0 whole seconds, which becomes 1.
std::int64_t WholeSecondsUntil(DateTime later, DateTime now) {
  return std::max<std::int64_t>(1, (later - now).WholeSeconds());
}

// Finds the entry by its CalendarId; of two entries with the same id the first wins. The result
// refers into the vector itself, so it lasts only as long as the configuration stays unchanged.
// The last argument serves the error text alone.
template <class Entry>
const Entry& FindEntry(const std::vector<Entry>& entries, int calendarId, const char* what) {
  const auto found = std::ranges::find(entries, calendarId, &Entry::CalendarId);
  if (found == entries.end())
    throw ContentError(ConfigFile, 0, Format("the calendar {0} has no {1}", calendarId, what));
  return *found;
}

}  // namespace

const MysteryCalendarConfig::MysteryCalendarData& MysteryCalendarConfig::Look(int calendarId) const {
  return FindEntry(Looks, calendarId, "look");
}

const MysteryCalendarConfig::MysteryCalendarSprites& MysteryCalendarConfig::Pictures(int calendarId) const {
  return FindEntry(Sprites, calendarId, "pictures");
}

std::string MysteryCalendarConfig::GetPastDayBannerText(int calendarId, bool bought) const {
  const MysteryCalendarData& look = Look(calendarId);
  return ScriptLocalization::Get(bought ? look.PastBoughtDayBannerKey : look.PastMissedDayBannerKey);
}

std::string MysteryCalendarConfig::GetCurrentDayBannerText(int calendarId, bool bought) const {
  const MysteryCalendarData& look = Look(calendarId);
  return ScriptLocalization::Get(bought ? look.CurrentBoughtDayBannerKey : look.CurrentAvailableDayBannerKey);
}

// Checks both directions: first that each calendar is complete and holds only calendar offers,
// then that no calendar offer of the catalogue is left out. The first failure throws, so later
// ones show only after it is mended.
MysteryCalendarConfigCheck::MysteryCalendarConfigCheck(const MysteryCalendarConfig& config, IIapData& catalogue) {
  for (const MysteryCalendarConfig::CalendarOfferData& calendar : config.Calendars) {
    if (calendar.OfferIds.empty())
      throw ContentError(ConfigFile, 0, Format("the calendar {0} has no days", calendar.CalendarId));
    const MysteryCalendarConfig::MysteryCalendarData& look = config.Look(calendar.CalendarId);
    if (look.DaysPerRow < 1)
      throw ContentError(ConfigFile, 0, Format("the calendar {0} has no days per row", calendar.CalendarId));
    // Written as a negated comparison so that NaN is refused too.
    if (!(look.CalendarPreferredHeight > 0))
      throw ContentError(ConfigFile, 0, Format("the calendar {0} has a grid without height", calendar.CalendarId));
    // Called only for its ContentError when the pictures are missing.
    config.Pictures(calendar.CalendarId);
    for (const int id : calendar.OfferIds) {
      const std::vector<int> calendarOffers = catalogue.GetIapsOfType(IapType::CalendarOffer);
      if (!ContainsOfferId(calendarOffers, id))
        throw ContentError(
            ConfigFile, 0,
            Format("the calendar {0} holds {1}, which is no calendar offer of the catalogue", calendar.CalendarId, id));
    }
  }
  for (const int id : catalogue.GetIapsOfType(IapType::CalendarOffer)) {
    const bool inCalendar = std::ranges::any_of(
        config.Calendars, [id](const auto& calendar) { return ContainsOfferId(calendar.OfferIds, id); });
    if (!inCalendar) throw ContentError("tables/Iap.csv", 0, Format("the calendar offer {0} is in no calendar", id));
  }
}

// The day's start value comes from DaysSinceStart, which reads data_ and the cheat fields, so
// those must be declared before currentDay_. The initialisers only create the timers; the first
// UpdateState starts them. The calendar's data is held by reference, so the configuration must
// outlive the model.
MysteryCalendarModel::MysteryCalendarModel(const MysteryCalendarConfig::CalendarOfferData& data, IapSavegame& record,
                                           IDispatcher& dispatcher)
    : data_(data),
      record_(record),
      startTimer_(std::make_unique<CountdownTimer>(Disposer(), [this] { UpdateState(); })),
      endTimer_(std::make_unique<CountdownTimer>(Disposer(), [this] { UpdateState(); })),
      timerToMidnight_(std::make_unique<CountdownTimer>(Disposer(), [this] { UpdateState(); })),
      currentDay_(DaysSinceStart() + 1),
      isActive_(currentDay_.Select([this](int day) { return day >= 1 && day <= DurationInDays(); })
                    .ToReadOnlyProperty(Disposer(), false)) {
  UpdateState();
  // Midnight may have passed during the pause, so day and timers are worked out anew.
  dispatcher.OnApplicationPauseLeave().Subscribe(Disposer(), [this] { UpdateState(); });
  Subscribe<CalendarCheatStateChangedCommand>([this](const CalendarCheatStateChangedCommand& command) {
    cheatsEnabled_ = command.EnableCheats;
    currentCheatDay_ = command.CurrentDay;
    UpdateState();
  });
}

// Compares dates, not hours: with a start on 1 December at 18:00, 3 December at 02:00 gives 2,
// which is day 3. Before the start the result is negative: 30 November gives -1, which is day 0.
int MysteryCalendarModel::DaysSinceStart() const {
  if (cheatsEnabled_) return currentCheatDay_ - 1;
  return static_cast<int>((Clock::LocalNow().Date() - data_.StartTime.Date()).Ticks / TimeSpan::TicksPerDay);
}

// Before the start only the start timer runs; during the calendar the end and midnight timers run;
// afterwards none does. With 24 offers from 1 December, day 24 still counts down to 25 December
// 00:00, and day 25 stops everything. A cheat day decides which timers run, but their lengths
// still come from the real clock.
void MysteryCalendarModel::AdjustTimers() {
  const int days = DaysSinceStart();
  const DateTime now = Clock::LocalNow();
  if (days < 0) {
    startTimer_->Start(WholeSecondsUntil(data_.StartTime.Date(), now));
  } else {
    startTimer_->Stop();
  }
  if (days + 1 >= 1 && days + 1 <= DurationInDays()) {
    endTimer_->Start(WholeSecondsUntil(data_.StartTime.Date().AddDays(DurationInDays()), now));
    timerToMidnight_->Start(std::max<std::int64_t>(1, now.UntilMidnight().WholeSeconds()));
  } else {
    endTimer_->Stop();
    timerToMidnight_->Stop();
  }
}

// The timers are set before the day, so whoever reacts to the new day finds the countdown to the
// next midnight already started.
void MysteryCalendarModel::UpdateState() {
  AdjustTimers();
  currentDay_.Set(DaysSinceStart() + 1);
}

// Days outside the calendar give the nearest offer: with 24 offers, day 0 gives the first and day
// 30 the last. A result therefore does not mean that the calendar is active. There must be at
// least one offer, which MysteryCalendarConfigCheck demands.
int MysteryCalendarModel::GetOfferIdAtDay(int day) const {
  const int sanitized = std::clamp(day, 1, DurationInDays());
  return data_.OfferIds.at(static_cast<std::size_t>(sanitized - 1));
}

bool MysteryCalendarModel::ContainsOffer(int offerId) const {
  return ContainsOfferId(data_.OfferIds, offerId);
}

bool MysteryCalendarModel::IsLastOffer(int offerId) const {
  return !data_.OfferIds.empty() && data_.OfferIds.back() == std::abs(offerId);
}

// The calendar's record is made at its first consumed offer; until then IsOfferConsumed finds none
// and answers false.
void MysteryCalendarModel::ConsumeOffer(int offerId) {
  auto calendar = FindRecord(record_.OfferCalendars, &OfferCalendarSavegame::CalendarId, CalendarId());
  if (!calendar) calendar = AddRecord(record_.OfferCalendars, OfferCalendarSavegame{.CalendarId = CalendarId()});
  calendar->ConsumedOfferIds.push_back(std::abs(offerId));
}

bool MysteryCalendarModel::IsOfferConsumed(int offerId) const {
  const auto calendar = FindRecord(record_.OfferCalendars, &OfferCalendarSavegame::CalendarId, CalendarId());
  return calendar && ContainsOfferId(calendar->ConsumedOfferIds, offerId);
}

MysteryCalendarModelPool::MysteryCalendarModelPool(const MysteryCalendarConfig& config, IapSavegame& record,
                                                   IDispatcher& dispatcher, IDisposer& disposer)
    : record_(record) {
  for (const MysteryCalendarConfig::CalendarOfferData& calendar : config.Calendars)
    models_.push_back(&Make<MysteryCalendarModel>(disposer, calendar, record, dispatcher));
}

// The first calendar in configuration order that holds the offer, or null when none does; callers
// must test for it.
IMysteryCalendarModel* MysteryCalendarModelPool::GetMysteryCalendarModel(int offerId) const {
  const auto found = std::ranges::find_if(
      models_, [offerId](const IMysteryCalendarModel* model) { return model->ContainsOffer(offerId); });
  return found == models_.end() ? nullptr : *found;
}

// Clears the savegame only. The offers read it again when their calendar's day next notifies them.
void MysteryCalendarModelPool::ResetConsumedOffers() {
  record_.OfferCalendars.clear();
}

CalendarOfferModel::CalendarOfferModel(const OfferListings& listings, OfferPurchases& purchases,
                                       ITutorialModel& tutorial, IPanelQueueService& queue, IEventBus& bus,
                                       IDisposer& disposer, IInterstitialOfferInteractionModel* interactions,
                                       IMysteryCalendarModel& calendar, int offerId)
    : IapOfferModel(listings, purchases, offerId),
      queue_(queue),
      bus_(bus),
      interactions_(interactions),
      calendar_(calendar),
      interstitial_(CustomLifecycle::Create(disposer)) {
  calendar_.CurrentDay().Subscribe(disposer, [this](int) {
    isAlreadyBought_.Set(calendar_.CalendarIsActive().Value() && calendar_.IsOfferConsumed(IapId()));
  });
  // The last day's offer, once bought, stays for sale while the panel that sold it is open.
  const bool last = calendar_.IsLastOffer(offerId);
  ForPanel<MysteryCalendarPanelView>(GlobalBus().OnEvent<OpenPanelEvent>()).Subscribe(disposer, [this] {
    panelOpen_.Set(true);
  });
  ForPanel<MysteryCalendarPanelView>(GlobalBus().OnEvent<ClosePanelEvent>()).Subscribe(disposer, [this] {
    panelOpen_.Set(false);
  });
  // The day's number is unused; it only triggers the check. An ordinary day stays available after
  // its purchase, so buyers must also look at IsAlreadyBought. The last day, once bought, is
  // available only while the panel is open.
  const Observable<bool> dayAvailable = CombineLatest(
      calendar_.CurrentDay(), isAlreadyBought_, panelOpen_,
      [this, last](int, bool bought, bool open) { return IsLimitedOfferPurchasable() && (!last || open || !bought); });
  isPurchasable_ =
      CombineLatest(dayAvailable, Enabled(), tutorial.ShouldShowMysteryCalendar(),
                    [](bool available, bool enabled, bool unlocked) { return available && enabled && unlocked; })
          .ToReadOnlyProperty(disposer, false);
  remainingSeconds_ = CombineLatest(calendar_.CurrentOfferRemainingSeconds(), calendar_.CurrentDay(),
                                    [this](std::int64_t seconds, int) { return OfferActiveInCalendar() ? seconds : 0; })
                          .ToReadOnlyProperty(disposer, std::int64_t{0});
  // Only changes get through, so a repeated true does not queue a second request, and a change to
  // false drops the waiting one.
  CombineLatest(isPurchasable_, ShowNotification(), [](bool purchasable, bool unseen) { return purchasable && unseen; })
      .DistinctUntilChanged()
      .Subscribe(disposer, [this](bool wanted) {
        if (wanted) {
          SchedulePanel();
        } else {
          interstitial_.Reset();
        }
      });
}

// Also true of the first offer before the start and of the last one after the end, because the
// calendar clamps the day. That is why IsLimitedOfferPurchasable asks for an active calendar as
// well.
bool CalendarOfferModel::OfferActiveInCalendar() const {
  return std::abs(calendar_.GetCurrentOfferId()) == std::abs(Id());
}

bool CalendarOfferModel::IsLimitedOfferPurchasable() const {
  return calendar_.CalendarIsActive().Value() && OfferActiveInCalendar();
}

// Any earlier request is dropped first, and First takes a single opportunity, so one call opens
// the panel at most once.
void CalendarOfferModel::SchedulePanel() {
  interstitial_.Reset();
  queue_.OnPanelOpenOpportunity(PanelQueuePriority::MysteryCalendar, 0).First().Subscribe(interstitial_, [this] {
    bus_.Publish(OpenMysteryCalendarPanelCommand{Id(), InterstitialOpeningReason::Automatically});
    if (interactions_) interactions_->StartRecording(Id());
  });
}

// The flag is set by hand because the savegame is otherwise read only when the day notifies. The
// offer is consumed before that, so observers of the flag find the record up to date.
void CalendarOfferModel::Buy(const std::string& transactionId) {
  Grant(transactionId);
  if (!IsFree()) AddToBoughtOffers();
  calendar_.ConsumeOffer(IapId());
  isAlreadyBought_.Set(true);
}

CalendarOffers::CalendarOffers(IIapData& catalogue, IMysteryCalendarModelPool& calendars,
                               IIapOfferModelPoolUpdater& pool,
                               Factory<CalendarOfferModel(IMysteryCalendarModel&, int)> offers) {
  for (const int id : catalogue.GetIapsOfType(IapType::CalendarOffer)) {
    IMysteryCalendarModel* calendar = calendars.GetMysteryCalendarModel(id);
    // The factory needs a calendar by reference, so null must stop here.
    if (!calendar) throw ContentError("tables/Iap.csv", 0, Format("the calendar offer {0} is in no calendar", id));
    pool.Add(offers.Create(*calendar, id));
  }
}

}  // namespace lw
