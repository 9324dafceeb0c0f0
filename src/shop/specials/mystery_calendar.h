#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "engine/clock/date_time.h"
#include "engine/container/inject.h"
#include "engine/json/fields.h"
#include "framework/lifetime/base_classes.h"
#include "shop/offers/iap_offer_model.h"
#include "shop/specials/specials_interfaces.h"
#include "utility/timers/countdown_timer.h"

namespace lw {

class ICustomLifecycle;
class IDispatcher;
class IIapData;
class IInterstitialOfferInteractionModel;
class IPanelQueueService;
class ITutorialModel;

// content/config/mystery_calendar.json: the calendars (their days and offers), and each one's look: its title, grid,
// the texts of a tapped day, its colours and pictures. Colours are "#rrggbb"; pictures are sprite names.
struct MysteryCalendarConfig {
  struct CalendarOfferData {
    int CalendarId = 0;
    // Local; only the date counts, whatever the hour.
    DateTime StartTime;
    // Positive, one a day, day 1 first.
    std::vector<int> OfferIds;
    LW_FIELDS(CalendarId, StartTime, OfferIds)
  };
  struct MysteryCalendarData {
    int CalendarId = 0;
    std::string TitleKey;
    int DaysPerRow = 7;
    // The height of the window on the grid; when the days can scroll, the grid may be taller and opens at today's row.
    float CalendarPreferredHeight = 57;
    bool CanScrollDays = false;
    int AdditionalDaysBefore = 0, AdditionalDaysAfter = 0;
    std::string AdditionalDayBannerKey, PastMissedDayBannerKey, PastBoughtDayBannerKey, CurrentAvailableDayBannerKey,
        CurrentBoughtDayBannerKey, FutureDayBannerKey;
    std::string BorderColor, BackgroundGradientColor, BackgroundTileColor, OfferHeaderColor, DayFrameColor,
        DayFreeFrameColor, ActiveDayColor, InactiveDayColor, FreeActiveDayColor, FreeInactiveDayColor,
        ActiveDayTextColor = "#ffffff", InactiveDayTextColor = "#cfecf0";
    LW_FIELDS(CalendarId, TitleKey, DaysPerRow, CalendarPreferredHeight, CanScrollDays, AdditionalDaysBefore,
              AdditionalDaysAfter, AdditionalDayBannerKey, PastMissedDayBannerKey, PastBoughtDayBannerKey,
              CurrentAvailableDayBannerKey, CurrentBoughtDayBannerKey, FutureDayBannerKey, BorderColor,
              BackgroundGradientColor, BackgroundTileColor, OfferHeaderColor, DayFrameColor, DayFreeFrameColor,
              ActiveDayColor, InactiveDayColor, FreeActiveDayColor, FreeInactiveDayColor, ActiveDayTextColor,
              InactiveDayTextColor)
  };
  struct MysteryCalendarSprites {
    int CalendarId = 0;
    std::string BackgroundTile, HeaderGraphic, FreeGraphic, WidgetGraphic;
    LW_FIELDS(CalendarId, BackgroundTile, HeaderGraphic, FreeGraphic, WidgetGraphic)
  };

  double ShinyEffectDuration = 0.8;
  std::vector<CalendarOfferData> Calendars;
  std::vector<MysteryCalendarData> Looks;
  std::vector<MysteryCalendarSprites> Sprites;
  LW_FIELDS(ShinyEffectDuration, Calendars, Looks, Sprites)

  // Each throws ContentError for a calendar without an entry.
  const MysteryCalendarData& Look(int calendarId) const;
  const MysteryCalendarSprites& Pictures(int calendarId) const;
  std::string GetPastDayBannerText(int calendarId, bool bought) const;
  std::string GetCurrentDayBannerText(int calendarId, bool bought) const;
};

// Checks the calendars against the catalogue when the game starts: every calendar offer of the catalogue stands in a
// calendar, every calendar has days, offers of the catalogue of the kind CalendarOffer, a look and pictures. A
// failure is a ContentError, which ends the start with its one line.
class MysteryCalendarConfigCheck {
 public:
  LW_INJECT(MysteryCalendarConfigCheck(const MysteryCalendarConfig& config, IIapData& catalogue));
};

// One calendar: the current day (1 on its start date, a new one at each local midnight), and which of its offers were
// bought or claimed. A day's offer sells on that day only; a missed day is lost.
class MysteryCalendarModel final : public Implements<AbstractModel, IMysteryCalendarModel> {
 public:
  MysteryCalendarModel(const MysteryCalendarConfig::CalendarOfferData& data, IapSavegame& record,
                       IDispatcher& dispatcher);

  int CalendarId() const override { return data_.CalendarId; }
  ReadOnlyProperty<bool> CalendarIsActive() const override { return isActive_; }
  ReadOnlyProperty<int> CurrentDay() const override { return currentDay_; }
  ReadOnlyProperty<std::int64_t> CurrentOfferRemainingSeconds() const override {
    return timerToMidnight_->TimeLeftSeconds();
  }
  int DurationInDays() const override { return static_cast<int>(data_.OfferIds.size()); }
  int GetCurrentOfferId() const override { return GetOfferIdAtDay(currentDay_.Value()); }
  int GetOfferIdAtDay(int day) const override;
  bool ContainsOffer(int offerId) const override;
  bool IsLastOffer(int offerId) const override;
  void ConsumeOffer(int offerId) override;
  bool IsOfferConsumed(int offerId) const override;
  DateTime GetDate(int day) const override { return data_.StartTime.Date().AddDays(day - 1); }

 private:
  int DaysSinceStart() const;
  void AdjustTimers();
  void UpdateState();

  const MysteryCalendarConfig::CalendarOfferData& data_;
  IapSavegame& record_;
  std::unique_ptr<CountdownTimer> startTimer_, endTimer_, timerToMidnight_;
  // Before the day, which is worked out from them.
  bool cheatsEnabled_ = false;
  int currentCheatDay_ = 0;
  ReactiveProperty<int> currentDay_;
  ReadOnlyProperty<bool> isActive_;
};

// Every configured calendar, in the order of the configuration.
class MysteryCalendarModelPool final : public Implements<IMysteryCalendarModelPool, ICheatMysteryCalendarPool> {
 public:
  LW_INJECT(MysteryCalendarModelPool(const MysteryCalendarConfig& config, IapSavegame& record, IDispatcher& dispatcher,
                                     IDisposer& disposer));

  const std::vector<IMysteryCalendarModel*>& Models() const override { return models_; }
  IMysteryCalendarModel* GetMysteryCalendarModel(int offerId) const override;
  void ResetConsumedOffers() override;

 private:
  IapSavegame& record_;
  std::vector<IMysteryCalendarModel*> models_;
};

// The offer of one calendar day. It sells only on its day, while the calendar feature is open to the player; the
// last day's offer stays for sale until the calendar's panel closes. While it can be bought and its new-offer dot is
// on, it asks the panel queue to open the calendar by itself; the panel marks the day's offer seen. A free day is
// claimed with Buy and no transaction.
class CalendarOfferModel final : public IapOfferModel, public ITimeLimitedOffer {
 public:
  LW_INJECT(CalendarOfferModel(const OfferListings& listings, OfferPurchases& purchases, ITutorialModel& tutorial,
                               IPanelQueueService& queue, IEventBus& bus, IDisposer& disposer,
                               IInterstitialOfferInteractionModel* interactions, IMysteryCalendarModel& calendar,
                               int offerId));

  ReadOnlyProperty<bool> IsPurchasable() const override { return isPurchasable_; }
  ReadOnlyProperty<bool> IsAlreadyBought() const override { return isAlreadyBought_; }
  ReadOnlyProperty<std::int64_t> RemainingSeconds() const override { return remainingSeconds_; }
  void Buy(const std::string& transactionId) override;

  bool IsFree() const { return Settings().IsFree; }

 private:
  bool OfferActiveInCalendar() const;
  bool IsLimitedOfferPurchasable() const;
  void SchedulePanel();

  IPanelQueueService& queue_;
  IEventBus& bus_;
  IInterstitialOfferInteractionModel* interactions_;
  IMysteryCalendarModel& calendar_;
  ICustomLifecycle& interstitial_;
  ReactiveProperty<bool> isAlreadyBought_;
  ReactiveProperty<bool> panelOpen_;
  ReadOnlyProperty<bool> isPurchasable_;
  ReadOnlyProperty<std::int64_t> remainingSeconds_;
};

// Makes the offer of every calendar day of the catalogue and adds it to the offers of the game level.
class CalendarOffers {
 public:
  LW_INJECT(CalendarOffers(IIapData& catalogue, IMysteryCalendarModelPool& calendars, IIapOfferModelPoolUpdater& pool,
                           Factory<CalendarOfferModel(IMysteryCalendarModel&, int)> offers));
};

}  // namespace lw
