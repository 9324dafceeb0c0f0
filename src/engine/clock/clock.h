#pragma once

#include <cstdint>
#include <memory>

#include "engine/clock/date_time.h"
#include "engine/core/disposable.h"

namespace lw {

class IClock {
 public:
  virtual ~IClock() = default;
  virtual DateTime UtcNow() const = 0;
  // How far local time is ahead of UTC at the given moment.
  virtual TimeSpan UtcOffset(DateTime utc) const = 0;
};

// A clock that moves with the frames that are run, and when it is told to. Its zone starts as UTC.
class VirtualClock final : public IClock {
 public:
  explicit VirtualClock(DateTime start);

  DateTime UtcNow() const override;
  TimeSpan UtcOffset(DateTime) const override { return utcOffset_; }

  // The span may be negative.
  void Advance(TimeSpan span) { start_ = start_ + span; }
  void SetUtcOffset(TimeSpan offset) { utcOffset_ = offset; }

 private:
  DateTime start_;
  double startFrameTime_;
  TimeSpan utcOffset_;
};

// The game's one source of the date and time: the system's, unless another has been put in its place.
class Clock {
 public:
  static DateTime UtcNow();
  static DateTime LocalNow() { return ToLocal(UtcNow()); }
  static DateTime ToLocal(DateTime utc);
  static DateTime ToUtc(DateTime local);
  // The whole seconds until the next local midnight: 0 in its last second.
  static std::int64_t SecondsToLocalMidnight() { return LocalNow().UntilMidnight().WholeSeconds(); }

  static void Use(std::unique_ptr<IClock> clock);
  static VirtualClock& UseVirtual(DateTime start);

  // Runs `action` while the clock shows `time`, for news of something that was noticed late. What escapes is logged.
  static void Backdate(DateTime time, const Action& action);
};

}  // namespace lw
