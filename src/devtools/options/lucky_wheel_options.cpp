/*
 * Steps through the lucky wheels the service knows, shifts the chosen wheel's time window, and
 * edits the spin counter. The id picked by StepLuckyWheel is the one SetTimers passes on, while
 * the spin counter is read and written directly in the service.
 */
#include "devtools/options/lucky_wheel_options.h"

#include <algorithm>
#include <limits>

#include "engine/clock/clock.h"
#include "features/lucky_games/lucky_games_interfaces.h"

namespace lw {

DebugOptionsLuckyWheelContainer::DebugOptionsLuckyWheelContainer() : AbstractDebugOptionsContainer("Lucky Wheel") {
  AddValue<bool>(
      "BlockLuckyWheelBackend", [] { return GetRegisteredInstance<ICheatLuckyWheelBackend>().IsBlocked(); },
      [](bool blocked) { GetRegisteredInstance<ICheatLuckyWheelBackend>().SetBlocked(blocked); });
  AddValue<int>(
      "LuckyWheelId", [this] { return luckyWheelId_; }, [this](int value) { StepLuckyWheel(value); })
      .Within(0, std::numeric_limits<int>::max());
  AddAction("FiveSecondsToStart", [this] { SetTimers(5, 3605); });
  AddAction("FiveSecondsToEnd", [this] { SetTimers(-3595, 5); });
  AddValue<int>(
      "SpinCount", [] { return GetRegisteredInstance<ICheatLuckyWheelService>().SpinCounter(); },
      [](int spins) { GetRegisteredInstance<ICheatLuckyWheelService>().SetSpinCounter(spins); });
}

// The entered value gives only a direction; the new id is the neighbour in the sorted list. With
// ids 3, 7 and 9, entering 8 while on 7 selects 9. With no ids the selection stays.
void DebugOptionsLuckyWheelContainer::StepLuckyWheel(int value) {
  std::vector<int> ids = GetRegisteredInstance<ICheatLuckyWheelService>().AvailableIDs();
  if (ids.empty()) return;
  std::ranges::sort(ids);
  const auto n = static_cast<int>(ids.size());
  const auto found = std::ranges::find(ids, luckyWheelId_);
  // An unknown current id counts as position -1, so a step up lands on the first wheel.
  const int at = found == ids.end() ? -1 : static_cast<int>(found - ids.begin());
  const int step = value > luckyWheelId_ ? 1 : -1;
  // Adding n before the second remainder handles a step below 0, since % keeps the sign in C++:
  // with 3 ids, -1 becomes 2, the last one, and 3 becomes 0.
  luckyWheelId_ = ids[static_cast<std::size_t>(((at + step) % n + n) % n)];
}

void DebugOptionsLuckyWheelContainer::SetTimers(double secondsToStart, double secondsToEnd) const {
  const DateTime now = Clock::UtcNow();
  GetRegisteredInstance<ICheatLuckyWheelService>().SetTimers(luckyWheelId_, now + TimeSpan::FromSeconds(secondsToStart),
                                                             now + TimeSpan::FromSeconds(secondsToEnd));
}

}  // namespace lw
