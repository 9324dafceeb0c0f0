#pragma once

#include "map/model/map_events.h"  // CloseToDestination

namespace lw {

// Opens the mainland panel behind a fade; it returns where it says when it closes.
struct OpenMainlandPanelCommand {
  CloseToDestination Destination = CloseToDestination::Map;
};

// Opens the mainland panel's info panel.
struct OpenMainlandInfoPanelEvent {};

// Opens the objectives of a super mine over the mainland panel.
struct OpenSuperMineObjectivesPanelEvent {
  int MineId = 0;
};

// Opens the objectives of the super mine being played, from its HUD.
struct OpenMineObjectivesInMinePanelCommand {};

}  // namespace lw
