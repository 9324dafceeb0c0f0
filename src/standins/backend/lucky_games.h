#pragma once

#include "engine/json/fields.h"

namespace lw {

class StandInBackend;
class StandInServerState;

// The schedule's part "LuckyGames": for how many days from a player's first answer wheel 1 and draw 1 are open; none
// at 0.
struct StandInLuckyGames {
  int FirstWindowDays = 14;
  LW_FIELDS(FirstWindowDays)
};

// The initial state's "LuckyWheels" and "LuckyDraws": wheel 1 and draw 1, open for the schedule's days from the
// player's first answer, which the state keeps per player as "LuckyGames". The schedule's "ServerState" may stage
// windows of its own instead ({"Id": 2, "Start": "+1d", "End": "+3d"}).
void HandleLuckyGameCalls(StandInBackend& backend, StandInServerState& serverState);

}  // namespace lw
