#pragma once

#include <cstdint>

#include "engine/clock/date_time.h"
#include "engine/core/disposable.h"

namespace lw {

// The one-shot timer that drives a state machine. It runs on game time: never early, up to a frame late, and never
// from within Start. It ends when it is disposed or destroyed.
// A start in the frame of an expiry counts from when that fell due, so lateness does not add up along a chain.
class DelayTimer final : public IDisposable {
 public:
  explicit DelayTimer(Action onExpired) : onExpired_(std::move(onExpired)) {}

  // A timer that is still running is not cancelled: each start has its expiry. A negative span is logged and ignored.
  void Start(TimeSpan span);
  // The same, to the nearest millisecond.
  void Start(double seconds);

  // Drops all expiries, and makes later starts do nothing.
  void Dispose() override { running_.Dispose(); }

 private:
  Action onExpired_;
  CompositeDisposable running_;
  double expiredAt_ = 0;
  std::int64_t expiryFrame_ = -1;
};

}  // namespace lw
