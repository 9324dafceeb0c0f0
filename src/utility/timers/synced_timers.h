#pragma once

// Timers that read the clock instead of counting, so they neither drift nor miss the time spent in the background.
// They end with their owner, on Dispose, or when they are destroyed. All times are UTC.

#include <cstdint>

#include "engine/clock/date_time.h"
#include "engine/reactive/property.h"

namespace lw {

// The time left until an end time.
class SyncedCountdownTimer final : public IDisposable {
 public:
  // `resumed` fires when the application comes back from the background.
  SyncedCountdownTimer(IDisposer& owner, Observable<Unit> resumed);
  ~SyncedCountdownTimer() override;

  // Neither has a value before the first start. The seconds are rounded up; a run shows its whole span first, and the
  // real time left from the next frame on.
  ReadOnlyProperty<std::int64_t> SecondsLeft() const { return secondsLeft_; }
  ReadOnlyProperty<bool> IsExpired() const { return isExpired_; }

  // Replaces the current run. A start after the end is logged as an error and changes nothing.
  void Start(DateTime start, DateTime end);
  void StartFromNow(DateTime end);

  // Both are the minimum date while there is no run. Resetting them makes a run expire at its next refresh.
  DateTime StartTimestamp() const { return start_; }
  DateTime EndTimestamp() const { return end_; }
  void ResetTimestamps() { start_ = end_ = {}; }

  void Dispose() override { life_.Dispose(); }

 private:
  void Refresh();
  void Show(TimeSpan left);

  Observable<Unit> resumed_;
  DateTime start_;
  DateTime end_;
  TimeSpan refreshInterval_ = TimeSpan::FromMilliseconds(330);
  ReactiveProperty<std::int64_t> secondsLeft_ = ReactiveProperty<std::int64_t>::WithoutValue();
  ReactiveProperty<bool> isExpired_ = ReactiveProperty<bool>::WithoutValue();
  SerialDisposable run_;
  Disposable life_ = Disposable::Of(run_);
};

// The whole seconds since a reference time.
class SyncedCountUpTimer final : public IDisposable {
 public:
  // `pauseChanged` fires when the application goes into the background or comes back.
  SyncedCountUpTimer(IDisposer& owner, Observable<bool> pauseChanged);
  ~SyncedCountUpTimer() override;

  // The smallest 64-bit number until a reference time is set.
  ReadOnlyProperty<std::int64_t> SecondsPassed() const { return secondsPassed_; }
  void SetReferenceTime(DateTime reference);

  void Dispose() override { life_.Dispose(); }

 private:
  Observable<bool> pauseChanged_;
  ReactiveProperty<std::int64_t> secondsPassed_{INT64_MIN};
  SerialDisposable run_;
  Disposable life_ = Disposable::Of(run_);
};

}  // namespace lw
