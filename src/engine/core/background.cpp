/*
 * Jobs pass through one locked queue to threads that loop in Serve, while free_ counts the threads
 * not running a job, so that Launch knows when to add one.
 */
#include "engine/core/background.h"

#include "engine/core/process_wide.h"

namespace lw {

BackgroundThreads& BackgroundThreads::Get() {
  return ProcessWide<BackgroundThreads>();
}

BackgroundThreads::~BackgroundThreads() {
  {
    const std::scoped_lock lock(mutex_);
    isEnding_ = true;
  }
  wake_.notify_all();
  for (std::thread& thread : threads_) thread.join();
}

void BackgroundThreads::Reserve(std::size_t idle) {
  const std::scoped_lock lock(mutex_);
  while (free_ < jobs_.size() + idle) AddThread();
}

void BackgroundThreads::Launch(std::function<void()> job) {
  {
    const std::scoped_lock lock(mutex_);
    jobs_.push_back(std::move(job));
    // With one free thread and one job still queued, a second job makes 1 < 2, so a thread is
    // added.
    if (free_ < jobs_.size()) AddThread();
  }
  wake_.notify_one();
}

void BackgroundThreads::AddThread() {
  threads_.emplace_back([this] { Serve(); });
  ++free_;
}

void BackgroundThreads::Serve() {
  std::unique_lock lock(mutex_);
  while (true) {
    wake_.wait(lock, [this] { return isEnding_ || !jobs_.empty(); });
    if (jobs_.empty()) return;
    std::function<void()> job = std::move(jobs_.front());
    jobs_.erase(jobs_.begin());
    --free_;
    lock.unlock();
    job();
    // Destroys the captures while unlocked, since a destructor among them may call Launch, which
    // takes the same mutex.
    job = nullptr;
    lock.lock();
    ++free_;
  }
}

}  // namespace lw
