#pragma once

#include <cstdint>

#include "engine/clock/date_time.h"
#include "engine/reactive/property.h"

namespace lw {

// Counts whole seconds of game time down to 0, and then calls the expiry action. It ends with its owner, on Dispose, or
// when it is destroyed.
class CountdownTimer final : public IDisposable {
 public:
  explicit CountdownTimer(IDisposer& owner, Action onExpire = {});
  ~CountdownTimer() override;

  ReadOnlyProperty<std::int64_t> TimeLeftSeconds() const { return timeLeftSeconds_; }

  // Both replace the current run, and ignore a negative number. Start stops that run first, so 0 shows in between.
  void Start(std::int64_t seconds);
  void Update(std::int64_t seconds);

  // Sets the time left to 0 without calling the expiry action.
  void Stop() { Update(0); }

  // Restarts from the clock in the next frame and then at every interval, while a whole second is left.
  void SyncPeriodic(DateTime endUtc, double intervalSeconds);

  void Dispose() override { life_.Dispose(); }

 private:
  void Expire();

  Action onExpire_;
  ReactiveProperty<std::int64_t> timeLeftSeconds_;
  SerialDisposable run_;
  SerialDisposable sync_;
  Disposable life_;
};

}  // namespace lw
