/*
 * Merges the latest value of each countdown into the smallest one still running.
 */
#include "utility/timers/timer_container.h"

#include "utility/reactive/reactive_extensions.h"

namespace lw {

Observable<std::int64_t> TimerContainer::MinTime() const {
  return CombineLatest(timers_).Select([](const std::vector<std::int64_t>& times) {
    std::int64_t smallest = 0;
    for (const std::int64_t time : times) {
      // Here 0 means none found yet: 0, 7, 5 gives 7, then 5.
      if (time > 0 && (smallest == 0 || time < smallest)) smallest = time;
    }
    return smallest;
  });
}

}  // namespace lw
