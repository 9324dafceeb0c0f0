#include "features/events/island/event_island_state.h"

#include <algorithm>
#include <cmath>

#include "domain/mine_identifier.h"
#include "features/events/events_interfaces.h"
#include "features/events/island/event_island_interfaces.h"
#include "savegame/model/mine_records.h"

namespace lw {

bool EventMinesAreUnlocked(const RecordList<MineSavegame>& mines, const IMineIdentifierData& identity) {
  const auto first =
      std::ranges::find_if(mines, [&](const auto& mine) { return identity.IsCoalMine(mine->MineNumber); });
  return first != mines.end() && ((*first)->HasReachedShaftLevel(5) || (*first)->HasPrestige());
}

bool ExtraTimeWindowOpen(const IEventDataModel& event, DateTime utcNow, int windowHours) {
  return (utcNow - event.OriginalEndTime()).TotalHours() < windowHours;
}

EventIslandState EventIslandStateOf(const IEventDataModel* event, bool eventMinesUnlocked, DateTime utcNow,
                                    int windowHours) {
  if (!event || !eventMinesUnlocked) return EventIslandState::Disabled;
  if (utcNow <= event->StartTime()) return EventIslandState::Locked;
  if (utcNow < event->EndTime()) return EventIslandState::Unlocked;
  if (event->RewardsCollected() || event->UnlockedRewards() == 0) return EventIslandState::Disabled;
  const bool allUnlocked = event->UnlockedRewards() == event->TotalRewards();
  return !allUnlocked && ExtraTimeWindowOpen(*event, utcNow, windowHours) ? EventIslandState::Extendable
                                                                          : EventIslandState::Reward;
}

std::int64_t SecondsUntil(DateTime utcNow, DateTime target) {
  const TimeSpan left = target - utcNow;
  const std::int64_t whole = left.WholeSeconds();
  const bool partial = left.Ticks % TimeSpan::TicksPerSecond > 0;
  return std::max<std::int64_t>(0, whole + (partial ? 1 : 0));
}

EventIslandState EventIslandStateRule::GetEventIslandState(const RecordList<MineSavegame>& mines,
                                                           DateTime utcNow) const {
  return EventIslandStateOf(events_.CurrentEvent(), EventMinesAreUnlocked(mines, identity_), utcNow,
                            config_.HoursForExtraTimePurchase);
}

}  // namespace lw
