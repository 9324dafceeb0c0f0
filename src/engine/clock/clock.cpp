/*
 * Tells the game's time from one replaceable source, held in ClockInUse: the system's clock at
 * first, or a VirtualClock that follows the frames. A backdated time overrides what UtcNow gives,
 * but the offset to local time still comes from the source.
 */
#include "engine/clock/clock.h"

#include <ctime>

#include "engine/core/engine_log.h"
#include "engine/core/frame_loop.h"
#include "engine/core/process_wide.h"

namespace lw {
namespace {

class SystemClock final : public IClock {
 public:
  DateTime UtcNow() const override {
    timespec now{};
    clock_gettime(CLOCK_REALTIME, &now);
    // A tick is 100 ns, so half a second, 500,000,000 ns, becomes 5,000,000 ticks.
    return DateTime::UnixEpoch() + TimeSpan{now.tv_sec * TimeSpan::TicksPerSecond + now.tv_nsec / 100};
  }

  TimeSpan UtcOffset(DateTime utc) const override {
    // The zone may change while the game runs.
    tzset();
    const std::time_t seconds = (utc - DateTime::UnixEpoch()).Ticks / TimeSpan::TicksPerSecond;
    std::tm local{};
    return {localtime_r(&seconds, &local) ? local.tm_gmtoff * TimeSpan::TicksPerSecond : 0};
  }
};

struct ClockInUse {
  std::unique_ptr<IClock> Source = std::make_unique<SystemClock>();
  std::optional<DateTime> Backdated;
};

const IClock& ClockSource() {
  return *ProcessWide<ClockInUse>().Source;
}

}  // namespace

VirtualClock::VirtualClock(DateTime start) : start_(start), startFrameTime_(FrameLoop::UnscaledTime()) {}

DateTime VirtualClock::UtcNow() const {
  // Whole milliseconds, so that sixty frames make exactly one second despite the rounding in their sum.
  return start_ + TimeSpan::FromMilliseconds(Round((FrameLoop::UnscaledTime() - startFrameTime_) * 1000));
}

DateTime Clock::UtcNow() {
  const ClockInUse& clock = ProcessWide<ClockInUse>();
  return clock.Backdated ? *clock.Backdated : clock.Source->UtcNow();
}

DateTime Clock::ToLocal(DateTime utc) {
  return utc + ClockSource().UtcOffset(utc);
}

DateTime Clock::ToUtc(DateTime local) {
  const IClock& clock = ClockSource();
  // The offset is asked for by UTC, which is not known yet, so a first guess takes the local time
  // for UTC. For 10:00 at two hours ahead, the guess is 08:00, and the offset at that moment
  // decides the result.
  return local - clock.UtcOffset(local - clock.UtcOffset(local));
}

void Clock::Use(std::unique_ptr<IClock> clock) {
  ProcessWide<ClockInUse>().Source = std::move(clock);
}

void Clock::Backdate(DateTime time, const Action& action) {
  ProcessWide<ClockInUse>().Backdated = time;
  // Guarded lets nothing escape, so the reset below is reached.
  Guarded(action);
  ProcessWide<ClockInUse>().Backdated.reset();
}

VirtualClock& Clock::UseVirtual(DateTime start) {
  auto clock = std::make_unique<VirtualClock>(start);
  // Taken before the move. The reference holds only until another clock is put in use, which
  // destroys this one.
  VirtualClock& result = *clock;
  Use(std::move(clock));
  return result;
}

}  // namespace lw
