#pragma once

#include <vector>

#include "engine/reactive/subject.h"

namespace lw {

// Works through a queue one item at a time. `action` starts an item's work and returns a stream; its first value, its
// failure or its completion lets the next item start. Nothing starts until the processor is enabled.
template <class Item, class Result>
class ObservableQueueProcessor final : public IDisposable {
 public:
  using Work = Callback<Observable<Result>(const Item&)>;
  using Supersedes = Callback<bool(const Item& pending, const Item& added)>;

  explicit ObservableQueueProcessor(Work action, Supersedes supersedes = {}, std::vector<Item> queue = {})
      : action_(std::move(action)), supersedes_(std::move(supersedes)), queue_(std::move(queue)) {}

  // A failed item ends neither stream.
  Observable<Result> Results() const { return results_; }
  Observable<Failure> Failures() const { return failures_; }

  // Disabling lets the running item finish.
  bool Enabled() const { return enabled_; }
  void SetEnabled(bool enabled) {
    enabled_ = enabled;
    ProcessQueue();
  }

  // Drops the pending items that this one supersedes, and queues it last.
  void Enqueue(Item item) {
    if (supersedes_) std::erase_if(queue_, [&](const Item& pending) { return supersedes_(pending, item); });
    queue_.push_back(std::move(item));
    ProcessQueue();
  }

  void Dispose() override { running_.Dispose(); }

 private:
  void ProcessQueue() {
    if (!enabled_ || processing_ || queue_.empty() || running_.IsDisposed()) return;
    const Item item = std::move(queue_.front());
    queue_.erase(queue_.begin());
    processing_ = true;
    const auto fail = [this](const Failure& failure) {
      failures_.OnNext(failure);
      Finish();
    };
    action_(item).First().Subscribe(
        running_, [this](const Result& result) { results_.OnNext(result); }, fail, [this] { Finish(); });
  }

  void Finish() {
    processing_ = false;
    ProcessQueue();
  }

  Work action_;
  Supersedes supersedes_;
  std::vector<Item> queue_;
  Subject<Result> results_;
  Subject<Failure> failures_;
  bool enabled_ = false;
  bool processing_ = false;
  CompositeDisposable running_;
};

}  // namespace lw
