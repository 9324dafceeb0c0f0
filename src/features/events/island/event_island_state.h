#pragma once

#include <cstdint>
#include <optional>

#include "domain/event_types.h"
#include "engine/clock/date_time.h"
#include "engine/container/inject.h"
#include "features/events/island/event_island_interfaces.h"
#include "savegame/model/record.h"
#include "savegame/model/selected_savegame_service.h"

namespace lw {

class IEventDataModel;
class IMineIdentifierData;
struct MineSavegame;

// What the state of an event depends on, from its model or its stored record.
struct EventProgress {
  DateTime Start;
  DateTime ScheduledEnd;
  DateTime End;  // with the bought time
  bool RewardsCollected = false;
  int UnlockedRewards = 0;
  int TotalRewards = 0;
};
EventProgress ProgressOf(const IEventDataModel& event);
EventProgress ProgressOf(const EventSavegame& event);

// The island's state of an event at `utcNow`, with the extra-time window of `windowHours` after its scheduled end.
// Without an event, or while event mines are closed, Disabled.
EventIslandState EventIslandStateOf(const std::optional<EventProgress>& event, bool eventMinesUnlocked, DateTime utcNow,
                                    int windowHours);
EventIslandState EventIslandStateOf(const IEventDataModel* event, bool eventMinesUnlocked, DateTime utcNow,
                                    int windowHours);

// Whether time can still be bought: fewer than `windowHours` hours since the scheduled end (bought time not counted).
bool ExtraTimeWindowOpen(const IEventDataModel& event, DateTime utcNow, int windowHours);

// Whole seconds from `utcNow` to `target`, rounded up, never below 0.
std::int64_t SecondsUntil(DateTime utcNow, DateTime target);

// The state rule for those who have a savegame but no island, such as the choice of the open mine (project level). It
// reads the stored events themselves, the one with the highest id being current, so it holds also while a savegame is
// being taken up.
class EventIslandStateRule final : public Implements<IEventIslandStateProvider> {
 public:
  LW_INJECT(EventIslandStateRule(const IMineIdentifierData& identity, const EventExtraTimeConfig& config))
      : identity_(identity), config_(config) {}

  EventIslandState GetEventIslandState(const RecordList<MineSavegame>& mines, const RecordList<EventSavegame>& events,
                                       DateTime utcNow) const override;

 private:
  const IMineIdentifierData& identity_;
  const EventExtraTimeConfig& config_;
};

}  // namespace lw
