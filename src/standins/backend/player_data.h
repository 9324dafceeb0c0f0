#pragma once

namespace lw {

class StandInBackend;

// The player's own data: "updateDisplayName", "updateAvatarUrl", "getPlayerProfile", "getServerTime", "setAdId" and
// "setFacebookId", kept in the part "Profiles" by backend id.
void HandlePlayerDataCalls(StandInBackend& backend);

}  // namespace lw
