#pragma once

#include "map/model/map_events.h"  // CloseToDestination

namespace lw {

// Opens the super managers' panel, which returns where it says when it closes.
struct OpenSuperManagersPanelCommand {
  CloseToDestination Destination = CloseToDestination::Map;
};

}  // namespace lw
