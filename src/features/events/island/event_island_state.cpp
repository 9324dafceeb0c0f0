/*
 * Decides the state of an event from its progress, the unlocking of event mines, the time and the
 * extra-time window. The live model and the stored record are both reduced to EventProgress first,
 * so one rule answers for the island and for callers that have only a savegame. SecondsUntil
 * supplies the matching countdown lengths.
 */
#include "features/events/island/event_island_state.h"

#include <algorithm>
#include <cmath>

#include "domain/mine_identifier.h"
#include "features/events/event_mines_state.h"
#include "features/events/events_interfaces.h"
#include "features/events/island/event_island_interfaces.h"
#include "savegame/model/event_records.h"
#include "savegame/model/mine_records.h"

namespace lw {

bool ExtraTimeWindowOpen(const IEventDataModel& event, DateTime utcNow, int windowHours) {
  // Before the scheduled end the difference is negative, so the window counts as open. With 24
  // hours it closes exactly 24 hours after that end.
  return (utcNow - event.OriginalEndTime()).TotalHours() < windowHours;
}

EventProgress ProgressOf(const IEventDataModel& event) {
  return {event.StartTime(),        event.OriginalEndTime(), event.EndTime(),
          event.RewardsCollected(), event.UnlockedRewards(), event.TotalRewards()};
}

EventProgress ProgressOf(const EventSavegame& event) {
  // The record keeps the scheduled end and the bought seconds apart: an end at 18:00 with 3600
  // bought seconds gives an actual end at 19:00.
  const DateTime end = event.EndTimestamp.Time;
  return {event.StartTimestamp.Time,
          end,
          end + TimeSpan::FromSeconds(static_cast<double>(event.ExtraSecondsPurchased)),
          event.RewardsCollected,
          event.UnlockedRewards,
          event.TotalRewards};
}

EventIslandState EventIslandStateOf(const std::optional<EventProgress>& event, bool eventMinesUnlocked, DateTime utcNow,
                                    int windowHours) {
  if (!event || !eventMinesUnlocked) return EventIslandState::Disabled;
  // The start instant itself is still Locked, while the end instant is no longer Unlocked.
  if (utcNow <= event->Start) return EventIslandState::Locked;
  if (utcNow < event->End) return EventIslandState::Unlocked;
  // With nothing left to pay out, an ended event is closed at once, even inside the window.
  if (event->RewardsCollected || event->UnlockedRewards == 0) return EventIslandState::Disabled;
  const bool allUnlocked = event->UnlockedRewards == event->TotalRewards;
  const bool windowOpen = (utcNow - event->ScheduledEnd).TotalHours() < windowHours;
  // With 3 of 8 tiers, a window of 24 hours and a scheduled end 2 hours ago, an ended event is
  // Extendable; at 24 hours it turns to Reward. With 8 of 8 it is Reward straight away.
  return !allUnlocked && windowOpen ? EventIslandState::Extendable : EventIslandState::Reward;
}

EventIslandState EventIslandStateOf(const IEventDataModel* event, bool eventMinesUnlocked, DateTime utcNow,
                                    int windowHours) {
  return EventIslandStateOf(event ? std::optional(ProgressOf(*event)) : std::nullopt, eventMinesUnlocked, utcNow,
                            windowHours);
}

std::int64_t SecondsUntil(DateTime utcNow, DateTime target) {
  const TimeSpan left = target - utcNow;
  const std::int64_t whole = left.WholeSeconds();
  // A rest of 1.2 seconds becomes 2, so a countdown does not reach 0 before its target. For a past
  // target the remainder is negative or 0, nothing is added, and the result is held at 0.
  const bool partial = left.Ticks % TimeSpan::TicksPerSecond > 0;
  return std::max<std::int64_t>(0, whole + (partial ? 1 : 0));
}

EventIslandState EventIslandStateRule::GetEventIslandState(const RecordList<MineSavegame>& mines,
                                                           const RecordList<EventSavegame>& events,
                                                           DateTime utcNow) const {
  // For an empty list this is end(), which becomes "no event" below.
  const auto current = std::ranges::max_element(events, {}, [](const auto& event) { return event->EventID; });
  const std::optional<EventProgress> progress =
      current == events.end() ? std::nullopt : std::optional(ProgressOf(**current));
  return EventIslandStateOf(progress, EventMinesState::EventMinesAreUnlocked(identity_, mines), utcNow,
                            config_.HoursForExtraTimePurchase);
}

}  // namespace lw
