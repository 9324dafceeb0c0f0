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

// Opens the upgrade panel of a super manager that the island's medals hire: its preview with the medals it costs and
// those earned, and a hire button.
struct OpenSuperManagerMedalsUpgradePanelCommand {
  int ManagerId = 0;
  int SuperManagerLevel = 1;
  int MedalsUnlockCost = 0;
  int MedalsEarned = 0;
};

}  // namespace lw
