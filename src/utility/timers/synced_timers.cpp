/*
 * Shows time by comparing a stored moment with the clock at each refresh. The countdown refreshes
 * on a timer and on resume, and ends its run at the first refresh past the end; the count-up reads
 * the clock every second and on each pause change. Each timer keeps one run at a time, which a new
 * start replaces.
 */
#include "utility/timers/synced_timers.h"

#include <cmath>

#include "engine/clock/clock.h"
#include "engine/reactive/timers.h"
#include "utility/logging/logger.h"

namespace lw {

SyncedCountdownTimer::SyncedCountdownTimer(IDisposer& owner, Observable<Unit> resumed) : resumed_(std::move(resumed)) {
  owner.Add(life_);
  isExpired_.Subscribe(owner, [secondsLeft = secondsLeft_] { secondsLeft.Set(0); });
}

SyncedCountdownTimer::~SyncedCountdownTimer() {
  life_.Dispose();
}

void SyncedCountdownTimer::Start(DateTime start, DateTime end) {
  if (start > end) {
    return QORLogger::Error("endTimestamp is smaller StartTimestamp. EndTimestamp: " + end.ToIso() +
                            " StartTimestamp: " + start.ToIso());
  }
  if (life_.IsDisposed()) return;
  start_ = start;
  end_ = end;
  const Disposable run =
      MergeAsUnit(Timer(0, refreshInterval_.TotalSeconds()), resumed_).Subscribe(run_, [this] { Refresh(); });
  // This can put the seconds to 0 through the constructor's subscription, so the span is shown
  // after it. A listener may also have ended this run, hence the check.
  isExpired_.Set(false);
  if (!run.IsDisposed()) Show(end - start);
}

void SyncedCountdownTimer::StartFromNow(DateTime end) {
  Start(Clock::UtcNow(), end);
}

void SyncedCountdownTimer::Refresh() {
  const TimeSpan left = end_ - Clock::UtcNow();
  if (left.Ticks >= 0) return Show(left);
  // A copy, since a listener of the expiry may destroy this timer before the check below.
  const Disposable life = life_;
  run_.Clear();
  isExpired_.Set(true);
  // Whoever heard of the expiry may have ended this timer, or started its next run.
  if (!life.IsDisposed() && !run_.IsRunning()) ResetTimestamps();
}

void SyncedCountdownTimer::Show(TimeSpan left) {
  secondsLeft_.Set(Saturate<std::int64_t>(std::ceil(left.TotalSeconds())));
}

SyncedCountUpTimer::SyncedCountUpTimer(IDisposer& owner, Observable<bool> pauseChanged)
    : pauseChanged_(std::move(pauseChanged)) {
  owner.Add(life_);
}

SyncedCountUpTimer::~SyncedCountUpTimer() {
  life_.Dispose();
}

void SyncedCountUpTimer::SetReferenceTime(DateTime reference) {
  const Observable<std::int64_t> seconds =
      pauseChanged_.StartWith(false).SwitchMap([] { return Interval(1).StartWith(0); }).Select([reference] {
        return (Clock::UtcNow() - reference).WholeSeconds();
      });
  secondsPassed_.Follow(run_, seconds);
}

}  // namespace lw
