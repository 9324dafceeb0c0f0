#pragma once

#include "framework/lifetime/disposer.h"

namespace lw {

// Makes a container a level: it gets its own IDisposer, and those who ask get lifecycles and sub-contexts that end with
// it. The outermost level also binds the event bus, the dispatcher and a logger for each class.
IDisposer& RequestNewDisposer(Container& level, DisposerType type);

// Creates the level's eager singles, runs its initializables in priority order, and ticks its tickables from then on.
void StartLevel(Container& level);

}  // namespace lw
