#pragma once

#include "map/model/map_events.h"  // CloseToDestination

namespace lw {

// Opens the super managers' panel, which returns where it says when it closes.
struct OpenSuperManagersPanelCommand {
  CloseToDestination Destination = CloseToDestination::Map;
};

// Opens the info on the three colours of gems.
struct OpenSuperManagersInfoPanelCommand {};

// Opens the upgrade panel of an owned super manager.
struct OpenSuperManagerUpgradePanelCommand {
  int SuperManagerId = 0;
};

}  // namespace lw
