#pragma once

namespace lw {

class StandInBackend;

// The server's accounts and their cloud savegames: the login, linking and cloud-save calls, over the state part
// "Accounts" of standin_backend.json.
void AddAccountHandlers(StandInBackend& standIn);

}  // namespace lw
