/*
 * Takes a mine's next barrier through its states: blocked, possible, being removed, ready to
 * clear, and on to the next region. The savegame record holds the state and the start of the wait,
 * and Refresh works out price, state and countdown from it, the balance, the bonuses and the
 * clock, then sets the properties. Refresh runs each second and on changes, and the player's
 * actions run it first through IsIn, so they act on current values. As the start time is what is
 * saved, the wait goes on while the game is closed.
 */
#include "mine/economy/mine_region.h"

#include "mine/economy/economy_events.h"

#include <algorithm>
#include <cmath>

#include "currency/super_cash.h"
#include "domain/mine_identifier.h"
#include "engine/clock/clock.h"
#include "engine/reactive/timers.h"
#include "framework/events/dispatcher.h"
#include "framework/events/event_bus.h"
#include "framework/events/game_events.h"
#include "framework/tables/abstract_importer.h"
#include "mine/bonus/bonus_tree.h"
#include "mine/economy/area_data.h"
#include "mine/economy/economy_ledger.h"
#include "mine/economy/economy_services.h"
#include "player_services/local_notifications.h"
#include "savegame/model/mine_records.h"

namespace lw {
namespace {

constexpr double SecondsLeftAfterFastForward = 60;

// Refresh keeps these two states while a barrier is left, and derives the others anew from shafts
// and money.
bool IsPaidFor(UnlockState state) {
  return state == UnlockState::Unlocking || state == UnlockState::Unlocked;
}

// With an exponent of 0.5, a price of 3 per minute and a factor of 1, 240 seconds are 4 minutes,
// which become 2 and cost 6. Fractions round up.
double SkipPrice(double secondsLeft, double factor) {
  const double minutes = std::pow(secondsLeft / 60, AbstractImporter::MiscDoubleParam("BarrierSkipCostExponent"));
  return std::ceil(minutes * AbstractImporter::MiscDoubleParam("BarrierSkipCostPerMinute") * factor);
}

}  // namespace

// record_ refers into the savegame record that mine_ keeps alive, so a change to it is a change to
// the savegame.
MineRegionModel::MineRegionModel(std::shared_ptr<MineSavegame> mine, EconomyServices& services, IDispatcher& dispatcher,
                                 IDisposer& disposer)
    : mine_(std::move(mine)),
      record_(mine_->MineRegion),
      services_(services),
      identity_(services.Mines.Get(mine_->MineNumber)),
      regions_(services.Data[identity_.Id].MineRegionData),
      cash_(services.Cash.GetCash(identity_.Cash)),
      costNode_(
          services.Bonuses.At(BonusNodeType::ContinentRegionUnlockCostBonus, static_cast<int>(identity_.Continent))),
      durationNode_(
          services.Bonuses.At(BonusNodeType::MineTypeRegionUnlockDuration, static_cast<int>(identity_.Type))) {
  // The saved order can exceed a table that has become shorter. It is clamped before anything
  // looks up a region by it.
  record_.CurrentOrder = std::clamp(record_.CurrentOrder, 0, regions_.MaxOrder());
  // This also runs the first Refresh, so the properties hold real values before the subscriptions
  // start.
  SetCurrentMaxTier(static_cast<int>(mine_->Tier.Corridors.size()));

  MergeAsUnit(cash_, costNode_.CompleteBonusFactor(), Interval(1, TimeBase::Unscaled),
              dispatcher.OnApplicationPauseLeave())
      .Subscribe(disposer, [this] { Refresh(); });
  // The countdown picks up a new duration at the next Refresh, but a notification already planned
  // would keep the old time.
  durationNode_.CompleteBonusFactor().Subscribe(disposer, [this] {
    if (record_.UnlockState == UnlockState::Unlocking) UpdateNotification();
  });
  // An ended super mine's record is deleted: a barrier that was being removed there will never be ready.
  services.Bus.OnEvent<MainlandMineEndedEvent>().Subscribe(disposer, [this](const MainlandMineEndedEvent& event) {
    if (event.MineId == identity_.Id) services_.Notifications.CancelBarrierNotification(identity_.Id);
  });
  services.Bus.OnEvent<CheatFastForwardMineRegionUnlockEvent>().Subscribe(disposer, [this] {
    // With 600 seconds left, the start moves back by 540, which leaves 60.
    if (IsIn(UnlockState::Unlocking)) MoveStart(EndTime() - Clock::UtcNow().AddSeconds(SecondsLeftAfterFastForward));
  });
}

int MineRegionModel::CurrentOrder() const {
  return record_.CurrentOrder;
}

int MineRegionModel::ToTier() const {
  // If the first region begins at tier 6, shafts down to 5 can be built before a barrier is
  // cleared.
  return CurrentOrder() == 0 ? regions_.FromTier(1) - 1 : regions_.ToTier(CurrentOrder());
}

void MineRegionModel::SetCurrentMaxTier(int shaftCount) {
  shaftCount_ = shaftCount;
  // A savegame can hold shafts behind its barrier when the table has changed since it was written.
  if (HasBarrier() && shaftCount > ToTier()) {
    // The shaft count is capped at the last region's end, so that OrderOf is asked for a tier
    // within the table. The move starts a fresh record, which drops a wait in progress.
    MoveToRegion(regions_.OrderOf(std::min(shaftCount, regions_.ToTier(regions_.MaxOrder()))));
  }
  Refresh();
}

// A table time of 3600 with a factor of 0.5 gives 1800. Saturate keeps a huge product within the
// integer's range.
std::int64_t MineRegionModel::BuildTimeInSeconds() const {
  if (!HasBarrier()) return 0;
  return Saturate<std::int64_t>(
      Round(regions_.BuildTimeInSeconds(NextOrder()) * durationNode_.CompleteBonusFactor().Value()));
}

bool MineRegionModel::StartUnlocking() {
  if (!IsIn(UnlockState::Possible)) return false;
  // Copied so that the sum charged and the sum reported agree, even if a Refresh changes cost_ in
  // between.
  const double cost = cost_.Value();
  // State and start time must be set before the money is taken: a balance change triggers Refresh,
  // which would otherwise judge the barrier by the reduced balance.
  record_.UnlockState = UnlockState::Unlocking;
  record_.UnlockingStarted.Time = Clock::UtcNow();
  // The map's badge for the mine comes back, to show the countdown.
  mine_->NotificationDismissedForMineShaftNumber = 0;
  cash_.Subtract(cost);
  Refresh();

  services_.Notifications.ScheduleBarrierNotification(EndTime(), identity_.Id);
  services_.Ledger.Report(TransactionSource::RemoveBarrier, identity_.Cash, {.Cash = cost}, {},
                          AnalyticsContextGenerator::RemoveBarrier(NextOrder(), identity_.Id, mine_->PrestigeCount));
  services_.Bus.Publish<MineRegionStartUnlockingEvent>();
  return true;
}

bool MineRegionModel::UnlockNewRegion() {
  if (!IsIn(UnlockState::Unlocked)) return false;
  OpenNextRegion();
  return true;
}

std::int64_t MineRegionModel::SecondsReducedPerVideo() const {
  if (!HasBarrier()) return 0;
  const double bonus = services_.Bonuses.CompleteFactor(BonusNodeType::MineTypeRegionUnlockAdReduction,
                                                        static_cast<int>(identity_.Type));
  return Saturate<std::int64_t>(Round(regions_.SecondsReducedPerVideoWatched(NextOrder()) * bonus));
}

bool MineRegionModel::ReduceTimeByVideo() {
  // IsIn has to come first, as its Refresh also brings the video limit up to date.
  if (!IsIn(UnlockState::Unlocking) || maxVideosWatched_.Value()) return false;
  // Count and time are stored before MoveStart, whose Refresh derives the limit from them.
  ++record_.CurrentVideosWatchedCount;
  record_.LastVideoWatchedTimestamp.Time = Clock::UtcNow();
  MoveStart(TimeSpan::FromSeconds(static_cast<double>(SecondsReducedPerVideo())));
  return true;
}

bool MineRegionModel::UnlockInstantly() {
  if (!IsIn(UnlockState::Unlocking)) return false;
  const SpendReason reason{TransactionSource::RemoveBarrier,
                           AnalyticsContextGenerator::RemoveBarrier(NextOrder(), identity_.Id, mine_->PrestigeCount)};
  // A failed payment leaves the barrier and its wait as they were.
  if (!services_.SuperCash.SuperCash().TrySpend(instantCost_.Value(), reason)) return false;
  OpenNextRegion();
  return true;
}

bool MineRegionModel::HasBarrier() const {
  return CurrentOrder() < regions_.MaxOrder();
}

// Derived, not stored, so a changed bonus also moves the end of a wait in progress.
DateTime MineRegionModel::EndTime() const {
  return record_.UnlockingStarted.Time.AddSeconds(static_cast<double>(BuildTimeInSeconds()));
}

void MineRegionModel::Refresh() {
  // The price is set first because StateBeforePaying compares the balance with it.
  cost_.Set(HasBarrier() ? regions_.Cost(NextOrder()) * costNode_.CompleteBonusFactor().Value() : 0);
  if (!HasBarrier() || !IsPaidFor(record_.UnlockState)) record_.UnlockState = StateBeforePaying();
  // This can turn Unlocking into Unlocked, so state_ is set after it and observers get the final
  // state.
  RefreshWait();
  state_.Set(record_.UnlockState);
}

void MineRegionModel::RefreshWait() {
  if (record_.UnlockState != UnlockState::Unlocking) {
    timeLeft_.Set(0);
    instantCost_.Set(0);
    return;
  }
  // A clock that was set back restarts the waits, rather than adding its jump to them.
  const DateTime now = Clock::UtcNow();
  DateTime& lastVideo = record_.LastVideoWatchedTimestamp.Time;
  // If the wait began at 12:00 and the clock goes back to 10:00, it now begins at 10:00 and runs
  // its normal length, not two hours more.
  record_.UnlockingStarted.Time = std::min(record_.UnlockingStarted.Time, now);
  lastVideo = std::min(lastVideo, now);
  if (now >= lastVideo.AddHours(1)) record_.CurrentVideosWatchedCount = 0;

  // Rounding up keeps 0.2 seconds as 1, so zero means that the time is really up.
  const double secondsLeft = std::max(0.0, std::ceil((EndTime() - now).TotalSeconds()));
  if (secondsLeft == 0) {
    record_.UnlockState = UnlockState::Unlocked;
    UpdateNotification();
  }
  maxVideosWatched_.Set(record_.CurrentVideosWatchedCount >= regions_.MaxNumberOfVideosPerHour(NextOrder()));
  instantCost_.Set(SkipPrice(secondsLeft, regions_.BarrierSkipCostFactor(NextOrder())));
  timeLeft_.Set(Saturate<std::int64_t>(secondsLeft));
}

// The order picks the reason shown: with shafts and money both lacking, it is the shafts.
UnlockState MineRegionModel::StateBeforePaying() const {
  if (!HasBarrier()) return UnlockState::NotPossibleAllRegionsUnlocked;
  if (shaftCount_ < ToTier()) return UnlockState::NotPossibleNotEnoughTiers;
  return cash_.Value() < cost_.Value() ? UnlockState::NotPossibleNoMoney : UnlockState::Possible;
}

// Not a plain getter: the wait may have run out since the last tick, so it refreshes before
// comparing.
bool MineRegionModel::IsIn(lw::UnlockState state) {
  Refresh();
  return record_.UnlockState == state;
}

void MineRegionModel::MoveToRegion(int order) {
  // Assigning a whole record resets the start time, the video count and the state together with
  // the order.
  record_ = {.CurrentOrder = order};
  UpdateNotification();
}

void MineRegionModel::OpenNextRegion() {
  MoveToRegion(NextOrder());
  Refresh();
  // Published last, so handlers see the new order and the refreshed state.
  services_.Bus.Publish(MineRegionUnlockNewRegionEvent{CurrentOrder(), identity_.Id});
}

// A two-hour wait begun at 12:00 and moved by 30 minutes ends at 13:30. If the move ends the wait,
// RefreshWait has already dealt with the notification, hence the check.
void MineRegionModel::MoveStart(TimeSpan earlier) {
  record_.UnlockingStarted.Time = record_.UnlockingStarted.Time - earlier;
  if (IsIn(UnlockState::Unlocking)) UpdateNotification();
}

void MineRegionModel::UpdateNotification() {
  if (record_.UnlockState == UnlockState::Unlocking) {
    services_.Notifications.UpdateBarrierNotification(EndTime(), identity_.Id);
  } else {
    services_.Notifications.CancelBarrierNotification(identity_.Id);
  }
}

}  // namespace lw
