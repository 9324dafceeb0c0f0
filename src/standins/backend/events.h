#pragma once

#include <optional>
#include <vector>

#include "backend/features/server_state_interfaces.h"
#include "engine/clock/date_time.h"
#include "engine/core/enum.h"

namespace lw {

class StandInBackend;
class StandInServerState;

// How the stand-in decides event mines: by its weekly schedule; with event data that no game could play by (a
// difficulty below 0, times out of range); or not at all, refusing the direct request.
LW_ENUM(StandInEventMode, Working, Rubbish, Failing);

// The stand-in's event mines, a new one every week. Event k (0, 1, ...) starts `EveryDays` days after the one before,
// the first at `First` (a Monday), runs `Days` days and is announced `AnnouncedHours` before its start; its id and
// theme are 2 + k, skipping 109, which names no theme. From its announcement until the next one's, the server names
// it, also after its end. The schedule's part "EventMines" may move these; its "ServerState" may stage an
// "ActiveEvent" of its own instead.
struct StandInEventSchedule {
  std::string First = "2026-01-05T00:00:00Z";
  int EveryDays = 7;
  int Days = 4;
  int AnnouncedHours = 24;
  LW_FIELDS(First, EveryDays, Days, AnnouncedHours)

  // The event that the server names at `now`; none before the first is announced.
  std::optional<int> EventAt(DateTime now) const;
  static int EventId(int k) { return k + 2 >= 109 ? k + 3 : k + 2; }
  DateTime Start(int k) const;
  DateTime End(int k) const;
  // The record as sent at `now`, with the badge order of every event so far.
  GetActiveEventResult Record(int k, DateTime now) const;
};

// The key of a theme's bundle: "em" and its name in lower case.
std::string EventBundleKey(int eventId);

// The initial state's "ActiveEvent" and the direct request "getActiveEvent"; the preference "StandIn.Events" holds the
// mode.
void HandleEventCalls(StandInBackend& backend, StandInServerState& serverState);

}  // namespace lw
