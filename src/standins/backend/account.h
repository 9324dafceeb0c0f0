#pragma once

#include "engine/core/enum.h"

namespace lw {

class StandInBackend;

// The server's accounts and their cloud savegames: the login, linking and cloud-save calls, over the state part
// "Accounts" of standin_backend.json, and the move of a player's state from one account to another.
void AddAccountHandlers(StandInBackend& standIn);

// How the stand-in moves a player's state to another account: as a server would; declining every move (Success
// false); or failing on the server's side (500), so that the game asks again at its next start. The preference
// "StandIn.Migration" holds it, also for later runs.
LW_ENUM(StandInMigrationMode, Working, Declines, Failing);
StandInMigrationMode MigrationMode();
void SetMigrationMode(StandInMigrationMode mode);

}  // namespace lw
