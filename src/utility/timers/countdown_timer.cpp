/*
 * Counts whole seconds down in timeLeftSeconds_ and calls onExpire when a run reaches its end.
 * Start stops the current run before handing over to Update, which sets up the ticks, and
 * SyncPeriodic starts the countdown anew from the clock at each interval.
 */
#include "utility/timers/countdown_timer.h"

#include "engine/clock/clock.h"
#include "engine/reactive/timers.h"

namespace lw {

CountdownTimer::CountdownTimer(IDisposer& owner, Action onExpire)
    : onExpire_(std::move(onExpire)), life_([this] {
        run_.Dispose();
        sync_.Dispose();
      }) {
  owner.Add(life_);
}

CountdownTimer::~CountdownTimer() {
  life_.Dispose();
}

void CountdownTimer::Start(std::int64_t seconds) {
  if (seconds < 0) return;
  Stop();
  Update(seconds);
}

void CountdownTimer::Update(std::int64_t seconds) {
  if (seconds < 0 || life_.IsDisposed()) return;
  run_.Clear();
  if (seconds > 0) {
    // From 3 the ticks set 2 and then 1, and the third calls Expire.
    Every(run_, 1, [this, left = seconds]() mutable { --left > 0 ? timeLeftSeconds_.Set(left) : Expire(); });
  }
  // A direct 0 ends the run without calling onExpire.
  timeLeftSeconds_.Set(seconds);
}

void CountdownTimer::Expire() {
  // Whoever sees the 0 may end or destroy this timer.
  const Action onExpire = onExpire_;
  const Disposable life = life_;
  // Stopping comes first, so that a run started by onExpire is not cancelled again.
  Stop();
  if (onExpire && !life.IsDisposed()) onExpire();
}

void CountdownTimer::SyncPeriodic(DateTime endUtc, double intervalSeconds) {
  Timer(0, intervalSeconds)
      .Select([endUtc] { return (endUtc - Clock::UtcNow()).WholeSeconds(); })
      .TakeWhile([](std::int64_t seconds) { return seconds >= 1; })
      .Subscribe(sync_, [this](std::int64_t seconds) { Start(seconds); });
}

}  // namespace lw
