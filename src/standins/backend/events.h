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

// How the stand-in decides event seasons: by its schedule; with seasons that no client can run (id 0, times out of
// order, an id without content) beside one good one; or not at all, refusing the direct request.
LW_ENUM(StandInSeasonMode, Working, Rubbish, Failing);

// The stand-in's event seasons. Season n (0, 1, ...) has the id n + 1, starts `EveryDays` days after the one before,
// the first at `First` (a Monday), runs `Days` days, is announced `AnnouncedDays` before its start and collected
// `CollectedDays` after its end. The server names each season from its announcement until its collection, and the
// next one as soon as the current is named, so that the client can count down to it. The schedule's part
// "EventSeasons" may move these; its "ServerState" may stage "EventSeasons" of its own instead.
struct StandInSeasonSchedule {
  std::string First = "2026-01-05T00:00:00Z";
  int EveryDays = 28;
  int Days = 24;
  int AnnouncedDays = 3;
  int CollectedDays = 2;
  LW_FIELDS(First, EveryDays, Days, AnnouncedDays, CollectedDays)

  DateTime Start(int n) const;
  DateTime Announcement(int n) const { return Start(n) - TimeSpan::FromDays(AnnouncedDays); }
  DateTime End(int n) const { return Start(n) + TimeSpan::FromDays(Days); }
  DateTime Collection(int n) const { return End(n) + TimeSpan::FromDays(CollectedDays); }
  // The seasons named at `now`, as sent: each whose window holds now, and the first one after them.
  std::vector<EventSeasonDto> SeasonsAt(DateTime now) const;
  EventSeasonDto Record(int n, DateTime now) const;
};

// The key of a theme's bundle: "em" and its name in lower case.
std::string EventBundleKey(int eventId);

// The initial state's "ActiveEvent" and the direct request "getActiveEvent"; the preference "StandIn.Events" holds the
// mode.
void HandleEventCalls(StandInBackend& backend, StandInServerState& serverState);

// The initial state's "EventSeasons" and the direct request "getEventSeasons"; the preference "StandIn.EventSeasons"
// holds the mode.
void HandleEventSeasonCalls(StandInBackend& backend, StandInServerState& serverState);

}  // namespace lw
