#include <atomic>
#include <chrono>
#include <future>
#include <stdexcept>
#include <thread>

#include "engine/core/background.h"
#include "support/test_support.h"

namespace lw {
namespace {

TEST(BackgroundThreads, RunWorkBesideTheCallerAndHandBackItsResultOrError) {
  BackgroundThreads threads;
  threads.Reserve(2);
  BackgroundResult<std::thread::id> where = threads.Run([] { return std::this_thread::get_id(); });
  BackgroundResult<int> failing = threads.Run([]() -> int { throw std::runtime_error("no table"); });
  EXPECT_NE(where.Take(), std::this_thread::get_id());
  EXPECT_FALSE(where.Valid());
  EXPECT_THROW(failing.Take(), std::runtime_error);
}

// Work that waits for later work would wait forever if it held the only thread.
TEST(BackgroundThreads, NeverLetWorkWaitForAThread) {
  BackgroundThreads threads;
  threads.Reserve(1);
  std::promise<void> later;
  BackgroundResult<void> first = threads.Run([done = later.get_future()] { done.wait(); });
  BackgroundResult<void> second = threads.Run([&later] { later.set_value(); });
  second.Take();
  first.Take();
}

// As with std::async: what the work refers to may end as soon as its result is let go.
TEST(BackgroundThreads, LettingGoOfAResultWaitsForItsWork) {
  std::atomic<int> finished = 0;
  const auto slowly = [&finished] {
    std::this_thread::sleep_for(std::chrono::milliseconds(20));
    ++finished;
  };
  BackgroundThreads threads;
  { const BackgroundResult<void> letGo = threads.Run(slowly); }
  EXPECT_EQ(finished, 1);
  BackgroundResult<void> replaced = threads.Run(slowly);
  replaced = threads.Run([] {});
  EXPECT_EQ(finished, 2);
}

}  // namespace
}  // namespace lw
