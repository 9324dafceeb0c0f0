#pragma once

namespace lw {

// Turns SIGINT, SIGTERM and SIGHUP into a flag, so that the game can save before it ends.
void CatchQuitSignals();
bool QuitSignalArrived();

}  // namespace lw
