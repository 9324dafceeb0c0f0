/*
 * Runs coroutines under an owner, frame by frame, and reads their progress from the letters they
 * append to a shared log.
 */
#include "engine/scene/routine.h"

#include "engine/core/errors.h"
#include "engine/core/frame_loop.h"
#include "support/test_support.h"

namespace lw {
namespace {

class RoutineTest : public testing::Test {
 protected:
  Routine Step(char name, Wait wait) {
    co_await wait;
    log_ += name;
  }
  Routine Steps() {
    log_ += 'a';
    co_await Step('b', Wait::EndOfFrame());
    co_await Step('c', Wait::EndOfFrame());
    co_await Step('d', Wait::NextFrame());
    co_await Step('e', Wait::Seconds(1));
  }
  Routine EndOwner() {
    const std::string local(100, 'x');
    // The string is too long to be stored inside its object, so reading it after the disposal
    // shows that the coroutine's frame is still alive. The routine then ends at its next wait:
    // Steps() does not even log its 'a'.
    co_await Wait::NextFrame();
    owner_.Dispose();
    log_ += local.back();
    co_await Steps();
  }
  Routine Fail() {
    co_await Wait::NextFrame();
    throw InvalidOperationError("broken");
  }
  Routine CatchOnce() {
    try {
      co_await Fail();
    } catch (const Error&) {
      log_ += "caught";
    }
    co_await Fail();
  }

  std::string log_;
  CompositeDisposable owner_;
};

TEST_F(RoutineTest, ResumesAfterEachKindOfWait) {
  const Disposable run = StartRoutine(owner_, Steps());
  for (const char* expected : {"a", "ab", "abc", "abcd"}) {
    EXPECT_EQ(log_, expected);
    RunFrames();
  }
  FrameLoop::SetTimeScale(0.5);
  // At half speed, 1.8 seconds count as 0.9, short of the one-second wait; 0.3 more make it 1.05.
  RunSeconds(1.8);
  EXPECT_EQ(log_, "abcd");
  RunSeconds(0.3);
  EXPECT_EQ(log_, "abcde");
  EXPECT_TRUE(run.IsDisposed());
}

TEST_F(RoutineTest, RunsOnToItsNextWaitAfterEndingItsOwnOwner) {
  StartRoutine(owner_, EndOwner());
  RunFrames(3);
  // The owner is already disposed, so this routine logs nothing either.
  StartRoutine(owner_, Steps());
  EXPECT_EQ(log_, "x");
}

TEST_F(RoutineTest, AnExceptionReachesTheCallerAndThenTheLog) {
  const EngineErrors errors;
  StartRoutine(owner_, CatchOnce());
  RunFrames(3);
  EXPECT_EQ(log_, "caught");
  // The first exception is caught inside the routine; the second has no caller left to catch it
  // and becomes the one logged error.
  EXPECT_EQ(errors.Messages.size(), 1u);
}

}  // namespace
}  // namespace lw
