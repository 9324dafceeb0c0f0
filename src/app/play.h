#pragma once

#include "app/application.h"

namespace lw {

// One run of the game, from its start to its end, as the game's programs play it. A start that is refused because
// another game holds the data folder also says so in a window of its own, for a player who started it from the menu
// and has no terminal to read the reason in.
void Play(const EngineOptions& options, Feature extraFeature = nullptr);

}  // namespace lw
