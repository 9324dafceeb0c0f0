/*
 * Checks that one timer runs several delays side by side and that disposing it ends them and
 * refuses new ones.
 */
#include "utility/timers/delay_timer.h"

#include "support/test_support.h"

namespace lw {
namespace {

TEST(DelayTimer, EachStartExpiresLaterUntilItIsDisposed) {
  int expiries = 0;
  DelayTimer timer([&] { ++expiries; });
  for (const double seconds : {0.0, 1.0, 3.0, -1.0}) timer.Start(seconds);
  EXPECT_EQ(expiries, 0);
  // By now 0.0 and 1.0 have expired; 3.0 is still waiting and -1.0 does not count.
  RunSeconds(2);
  EXPECT_EQ(expiries, 2);

  timer.Dispose();
  timer.Start(0.0);
  RunSeconds(2);
  EXPECT_EQ(expiries, 2);
}

}  // namespace

}  // namespace lw
