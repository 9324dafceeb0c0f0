/*
 * Moves the stored time window of a chosen lucky draw relative to the current UTC time, blocks or
 * unblocks the draw backend, and opens the draw panel. Both timer actions go through SetTimers,
 * which writes to the persistence.
 */
#include "devtools/options/lucky_draw_options.h"

#include "engine/clock/clock.h"
#include "features/lucky_games/draw/lucky_draw_events.h"
#include "features/lucky_games/lucky_games_interfaces.h"

namespace lw {

DebugOptionsLuckyDrawContainer::DebugOptionsLuckyDrawContainer() : AbstractDebugOptionsContainer("Lucky Draw") {
  AddValue<bool>(
      "BlockLuckyDrawBackend", [] { return GetRegisteredInstance<ICheatLuckyDrawBackend>().IsBlocked(); },
      [](bool blocked) { GetRegisteredInstance<ICheatLuckyDrawBackend>().SetBlocked(blocked); });
  AddValue<int>(
      "LuckyDrawId", [this] { return luckyDrawId_; }, [this](int id) { luckyDrawId_ = id; })
      .Within(1, 6);
  // Both presets describe a window of one hour: 5 to 3605 seconds from now, or -3595 to 5 when it
  // is about to end.
  AddAction("FiveSecondsToStart", [this] { SetTimers(5, 3605); });
  AddAction("FiveSecondsToEnd", [this] { SetTimers(-3595, 5); });
  AddAction("OpenPanel", [] { Publish<OpenLuckyDrawPanelCommand>(); });
}

void DebugOptionsLuckyDrawContainer::SetTimers(double secondsToStart, double secondsToEnd) const {
  // Ids start at 1, so the initial 0 means there is no draw to write to.
  if (luckyDrawId_ < 1) return;
  // Read once, so start and end are measured from the same instant.
  const DateTime now = Clock::UtcNow();
  GetRegisteredInstance<ILuckyDrawsPersistence>().UpdatePersistence(
      luckyDrawId_, now + TimeSpan::FromSeconds(secondsToStart), now + TimeSpan::FromSeconds(secondsToEnd));
}

}  // namespace lw
