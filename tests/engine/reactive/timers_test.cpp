/*
 * Schedules timers, moves the frame loop on by hand, and checks which callbacks ran, in what order
 * and how often. A timer runs in the first frame that reaches its due time.
 */
#include "engine/reactive/timers.h"

#include <cmath>

#include "engine/core/errors.h"
#include "engine/core/frame_loop.h"
#include "support/recorder.h"
#include "support/test_support.h"

namespace lw {
namespace {

TEST(Timers, FireInDueOrderAndNeverEarly) {
  CompositeDisposable owner;
  std::string log;
  After(owner, 1, [&] { log += 'c'; });
  // Falls due between frames 59 and 60, so it runs in the 60th, ahead of the two set for 1 s,
  // which keep the order they were added in.
  After(owner, 0.995, [&] { log += 'b'; });
  After(owner, 1, [&] { log += 'd'; });
  After(owner, std::nan(""), [&] { log += 'a'; });
  RunFrames(59);
  EXPECT_EQ(log, "a");
  RunFrames(1);
  EXPECT_EQ(log, "abcd");
}

TEST(Timers, AChainOfZeroLengthTimersTakesOneStepAFrameAndDoesNotGrowItsOwner) {
  CompositeDisposable owner;
  int steps = 0;
  Action step = [&] {
    ++steps;
    After(owner, 0, step);
  };
  Post(owner, step);
  EXPECT_EQ(steps, 0);
  RunFrames(200);
  EXPECT_EQ(steps, 200);
  // Each step adds a timer to the owner, so spent ones must be taken out.
  EXPECT_LT(owner.Count(), 10);
}

TEST(Timers, AreDroppedWithTheirOwnerEvenWhenAlreadyDue) {
  CompositeDisposable level;
  const auto token = std::make_shared<int>();
  Every(level, 1, [&level, token] {
    // The callback uses token after ending its own owner, so its closure must last until it
    // returns.
    level.Dispose();
    ++*token;
  });
  After(level, 1, [token] { ADD_FAILURE(); });
  After(level, 100, [token] { ADD_FAILURE(); });
  RunSeconds(3);
  EXPECT_EQ(*token, 1);
  EXPECT_EQ(token.use_count(), 1);
}

TEST(Timers, SurviveManyCancelledNeighbours) {
  CompositeDisposable owner;
  SerialDisposable restarted;
  std::vector<int> fired;
  for (int i = 300; i > 0; --i) {
    // Each timer given to restarted cancels the one before it, which leaves i = 1 of those 297.
    After(i % 100 == 0 ? static_cast<IDisposer&>(owner) : restarted, i / 100.0, [&, i] { fired.push_back(i); });
  }
  RunSeconds(3);
  EXPECT_EQ(fired, (std::vector{1, 100, 200, 300}));
}

TEST(Timers, AnExceptionIsLoggedAndStopsNeitherItsTimerNorTheOthers) {
  EngineErrors errors;
  CompositeDisposable owner;
  Every(owner, 1, [] { throw InvalidOperationError("jammed"); });
  Recorder ticks(Interval(1));
  RunSeconds(2);
  EXPECT_EQ(errors.Messages.size(), 2U);
  EXPECT_EQ(ticks.Values, (std::vector<std::int64_t>{0, 1}));
}

TEST(Timers, PeriodsDoNotDriftOrPileUp) {
  // This period is no whole number of frames; 400 ticks come out if each due time builds on the
  // last one, not on the frame that served it.
  Recorder ticks(Interval(0.025));
  RunSeconds(10);
  EXPECT_EQ(ticks.Take().size(), 400U);
  FrameLoop::Step(5);
  RunFrames(1);
  EXPECT_EQ(ticks.Take().size(), 1U);
}

TEST(Timers, OnlyGameTimeFollowsTheTimeScale) {
  FrameLoop::SetTimeScale(0.5);
  Recorder game(Timer(1));
  Recorder unscaled(Timer(1, TimeBase::Unscaled));
  RunSeconds(1);
  EXPECT_TRUE(unscaled.Completed);
  EXPECT_FALSE(game.Completed);
  // At half scale the first second gave the game timer 0.5 s.
  RunSeconds(1);
  EXPECT_EQ(game.Values.size(), 1U);
}

TEST(Timers, NextFrameSkipsThisFramesUpdateButNotItsEnd) {
  CompositeDisposable owner;
  std::string log;
  Post(owner, [&] {
    NextFrame().Subscribe(owner, [&] { log += "next"; });
    NextFrame(FrameCountType::EndOfFrame).Subscribe(owner, [&] { log += "end,"; });
  });
  RunFrames(1);
  EXPECT_EQ(log, "end,");
  RunFrames(3);
  EXPECT_EQ(log, "end,next");
}

}  // namespace
}  // namespace lw
