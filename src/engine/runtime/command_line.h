#pragma once

#include "engine/core/callback.h"
#include "engine/runtime/engine.h"

namespace lw {

// The body of the game's main: reads the flags, calls `play` and gives the exit status. A bad flag, or an error that
// escapes `play`, becomes one line on standard error. From here on SIGINT, SIGTERM and SIGHUP end Engine::Run.
int RunProgram(int argc, char** argv, BuildKind build, Callback<void(const EngineOptions&)> play);

}  // namespace lw
