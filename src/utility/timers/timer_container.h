#pragma once

#include <cstdint>

#include "engine/reactive/subject.h"

namespace lw {

// Watches several countdowns for the one that ends next.
class TimerContainer final : public IDisposable {
 public:
  void Add(const Observable<std::int64_t>& secondsLeft) { timers_.OnNext(secondsLeft); }

  // The smallest positive time left, or 0, among the timers that were added after subscribing.
  Observable<std::int64_t> MinTime() const;

  // Takes no more timers.
  void Dispose() override { timers_.OnCompleted(); }

 private:
  Subject<Observable<std::int64_t>> timers_;
};

}  // namespace lw
