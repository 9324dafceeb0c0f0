#pragma once

namespace lw {

class StandInBackend;
class StandInServerState;

// The initial state's "LuckyWheels" and "LuckyDraws": wheel 1 and draw 1, each open for `LuckyGameDays` days from the
// player's first answer, which the state keeps per player as "LuckyGames". The schedule's "ServerState" may stage
// windows of its own instead ({"Id": 2, "Start": "+1d", "End": "+3d"}).
inline constexpr int LuckyGameDays = 14;
void HandleLuckyGameCalls(StandInBackend& backend, StandInServerState& serverState);

}  // namespace lw
