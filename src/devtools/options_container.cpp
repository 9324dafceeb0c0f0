/*
 * Turns named actions and values into the options of a console page. Each way of adding one ends
 * in AddShortcut.
 */
#include "devtools/options_container.h"

#include <algorithm>
#include <limits>

#include "framework/events/game_events.h"

namespace lw {
namespace {

// Clamps before narrowing, so 3000000000 reads as 2147483647 and does not wrap.
int SaturateToInt(std::int64_t value) {
  using Limits = std::numeric_limits<int>;
  return static_cast<int>(std::clamp<std::int64_t>(value, Limits::min(), Limits::max()));
}

}  // namespace

DebugOption& AbstractDebugOptionsContainer::AddAction(std::string name, Action run) {
  return AddShortcut(std::move(name), {.Run = std::move(run)});
}

// The page's current category and the new name replace those of the original. The deque keeps
// returned references valid while more options are added.
DebugOption& AbstractDebugOptionsContainer::AddShortcut(std::string name, DebugOption original) {
  original.Category = category_;
  original.DisplayName = name;
  original.Name = std::move(name);
  return options_.emplace_back(std::move(original));
}

void AbstractDebugOptionsContainer::AddDuration(std::int64_t& seconds, int firstPriority, int step,
                                                DebugDurationNames names) {
  // With 5400 stored, minutes read 90 and hours read 1; writing 1 hour stores 3600.
  const auto addUnit = [&](std::string name, std::int64_t unit, int priority) {
    AddValue<int>(
        std::move(name), [&seconds, unit] { return SaturateToInt(seconds / unit); },
        [&seconds, unit](int value) { seconds = std::int64_t{value} * unit; })
        .Sorted(priority);
  };
  addUnit(std::move(names.Seconds), 1, firstPriority);
  addUnit(std::move(names.Minutes), 60, firstPriority + step);
  addUnit(std::move(names.Hours), 3600, firstPriority + 2 * step);
}

void AbstractDebugOptionsContainer::SafeReloadGame() {
  Publish<ReloadGameSceneEvent>();
}

}  // namespace lw
