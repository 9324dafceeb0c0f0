/*
 * Drives the countdown, synced and count-up timers and the timer container on a virtual clock.
 * RunSeconds plays time through the frame loop, while clock.Advance jumps it without playing the
 * seconds between. Recorders keep published values in order, and Take hands over those gathered
 * since the last Take.
 */
#include "engine/clock/clock.h"
#include "engine/core/frame_loop.h"
#include "support/recorder.h"
#include "support/test_support.h"
#include "utility/timers/countdown_timer.h"
#include "utility/timers/synced_timers.h"
#include "utility/timers/timer_container.h"

namespace lw {
namespace {

class GameTimers : public testing::Test {
 protected:
  using Seconds = std::vector<std::int64_t>;

  const DateTime start = DateTime::FromCivil(2026, 1, 5);
  VirtualClock& clock = Clock::UseVirtual(start);
  CompositeDisposable owner;
  Subject<bool> paused;
  int expiries = 0;
  CountdownTimer countdown{owner, [this] { ++expiries; }};
  SyncedCountdownTimer synced{owner, paused.IfFalse().AsUnit()};
};

TEST_F(GameTimers, ACountdownExpiresOnceAtTheEndOfItsNewestRun) {
  Recorder left(countdown.TimeLeftSeconds().Skip(1));
  countdown.Start(2);
  RunSeconds(1);
  countdown.Update(3);
  // A negative length is ignored: the run of 3 goes on and nothing is published.
  countdown.Start(-1);
  RunSeconds(2.9);
  EXPECT_EQ(expiries, 0);
  RunSeconds(2);
  EXPECT_EQ(left.Take(), (Seconds{2, 1, 3, 2, 1, 0}));

  countdown.Start(2);
  // Restarting a live run publishes 0 before the new length, and Stop publishes 0 too, yet neither
  // counts as an expiry.
  countdown.Start(1);
  countdown.Stop();
  RunSeconds(3);
  EXPECT_EQ(left.Take(), (Seconds{2, 0, 1, 0}));
  EXPECT_EQ(expiries, 1);
}

TEST_F(GameTimers, PeriodicSyncFollowsTheClockUntilTheTimerEnds) {
  countdown.SyncPeriodic(start.AddSeconds(100.5), 5);
  RunFrames();
  EXPECT_EQ(countdown.TimeLeftSeconds().Value(), 100);
  clock.Advance(TimeSpan::FromSeconds(50));
  // 100.5 - 50 - 5.2 leaves 45.3, shown as 45; without a sync after the jump it would still be
  // near 95.
  RunSeconds(5.2);
  EXPECT_EQ(countdown.TimeLeftSeconds().Value(), 45);
  owner.Dispose();
  RunSeconds(60);
  EXPECT_EQ(countdown.TimeLeftSeconds().Value(), 45);
  EXPECT_EQ(expiries, 0);
}

TEST_F(GameTimers, ACountdownMayBeDestroyedByItsOwnLastTick) {
  auto timer = std::make_unique<CountdownTimer>(owner, [] { ADD_FAILURE(); });
  timer->Start(1);
  // Skip(1) passes over the current 1, so the 0 destroys the timer while it is publishing, and the
  // expiry callback must not follow.
  timer->TimeLeftSeconds().Skip(1).Subscribe(owner, [&] { timer.reset(); });
  RunSeconds(2);
  EXPECT_FALSE(timer);
}

TEST_F(GameTimers, ASyncedCountdownShowsItsSpanThenFollowsTheClockAcrossAPause) {
  Recorder left(synced.SecondsLeft());
  Recorder expired(synced.IsExpired());
  synced.Start(start.AddHours(-1), start.AddHours(1));
  RunFrames();
  EXPECT_EQ(left.Take(), (Seconds{0, 7200, 3600}));

  clock.Advance(TimeSpan::FromSeconds(3598));
  // Resuming syncs at once, before any frame runs: 3600 - 3598 leaves 2.
  paused.OnNext(false);
  EXPECT_EQ(left.Take(), Seconds{2});
  RunSeconds(2.5);
  EXPECT_EQ(left.Take(), (Seconds{1, 0}));
  EXPECT_EQ(expired.Values, (std::vector{false, true}));
  EXPECT_EQ(synced.EndTimestamp(), DateTime{});
}

TEST_F(GameTimers, ASyncedCountdownCanBeRestartedOnExpiryAndRefusesABackwardSpan) {
  synced.IsExpired().IfTrue().First().Subscribe(owner, [this] { synced.StartFromNow(start.AddSeconds(60)); });
  // The end is the present moment, so this expires and the subscriber above restarts the timer
  // from within the notification.
  synced.StartFromNow(start);
  RunSeconds(1.5);
  synced.Start(start.AddSeconds(1), start);
  EXPECT_FALSE(synced.IsExpired().Value());
  EXPECT_EQ(synced.SecondsLeft().Value(), 59);
}

TEST_F(GameTimers, CountingUpCatchesUpOnResume) {
  SyncedCountUpTimer timer(owner, paused);
  Recorder passed(timer.SecondsPassed());
  timer.SetReferenceTime(start.AddSeconds(-10.5));
  RunSeconds(1);
  clock.Advance(TimeSpan::FromSeconds(100));
  // 10.5 + 1 + 100 is 111.5, shown as 111 in one step.
  paused.OnNext(false);
  owner.Dispose();
  RunSeconds(2);
  EXPECT_EQ(passed.Values, (Seconds{INT64_MIN, 10, 11, 111}));
}

TEST_F(GameTimers, AContainerGivesTheSmallestPositiveTime) {
  TimerContainer container;
  Recorder smallest(container.MinTime());
  for (const std::int64_t time : {0, 45, -3, 12}) container.Add(Observable<std::int64_t>::Return(time));
  // 0 stands while no time is positive, -3 leaves 45 in place, and 12 replaces it.
  EXPECT_EQ(smallest.Values, (Seconds{0, 45, 45, 12}));
}

}  // namespace
}  // namespace lw
