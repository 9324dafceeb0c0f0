#pragma once

#include <chrono>
#include <condition_variable>
#include <cstddef>
#include <functional>
#include <future>
#include <memory>
#include <mutex>
#include <thread>
#include <type_traits>
#include <vector>

namespace lw {

// What work run beside the caller's thread gives. As with a future of std::async, letting go of it waits for the work,
// so that nothing the work refers to ends before it.
template <class T>
class BackgroundResult {
 public:
  BackgroundResult() = default;
  explicit BackgroundResult(std::future<T> future) : future_(std::move(future)) {}
  BackgroundResult(BackgroundResult&&) noexcept = default;
  BackgroundResult& operator=(BackgroundResult&& other) noexcept {
    Wait();
    future_ = std::move(other.future_);
    return *this;
  }
  ~BackgroundResult() { Wait(); }

  // Whether there is work to take the result of.
  bool Valid() const { return future_.valid(); }
  bool IsReady() const { return future_.wait_for(std::chrono::seconds(0)) == std::future_status::ready; }
  // Waits for the work and takes what it gave, or the exception that it threw. Afterwards the result is not valid.
  T Take() { return future_.get(); }

 private:
  void Wait() const {
    if (future_.valid()) future_.wait();
  }

  std::future<T> future_;
};

// The threads that run work beside the game's thread, kept from one piece of work to the next. Making a thread waits
// for the dynamic loader, which the graphics driver holds for tens of milliseconds as it loads beside the start, so
// the window makes them before its renderer loads it. Work never waits for a thread: with none free, one more is made.
class BackgroundThreads {
 public:
  static BackgroundThreads& Get();

  BackgroundThreads() = default;
  BackgroundThreads(const BackgroundThreads&) = delete;
  BackgroundThreads& operator=(const BackgroundThreads&) = delete;
  // Runs what is still to run, then ends the threads.
  ~BackgroundThreads();

  // Makes threads until this many wait for work.
  void Reserve(std::size_t idle);

  template <class Work>
  auto Run(Work work) -> BackgroundResult<std::invoke_result_t<Work&>> {
    using Result = std::invoke_result_t<Work&>;
    // Shared, since a std::function must be copyable and a packaged task is not.
    auto task = std::make_shared<std::packaged_task<Result()>>(std::move(work));
    BackgroundResult<Result> result(task->get_future());
    Launch([task] { (*task)(); });
    return result;
  }

 private:
  void Launch(std::function<void()> job);
  // With the lock held.
  void AddThread();
  void Serve();

  std::mutex mutex_;
  std::condition_variable wake_;
  std::vector<std::function<void()>> jobs_;
  std::vector<std::thread> threads_;
  // The threads not running a job: some may be about to take one of the jobs.
  std::size_t free_ = 0;
  bool isEnding_ = false;
};

}  // namespace lw
