#pragma once

// What the skill tree panel hears and says on the bus.

#include "map/model/map_events.h"

namespace lw {

class ISkillNodeModel;
struct SkillNodeConfig;

// Opens the skill tree panel: from the skill building on the map, or from the HUD; closed, it returns there.
struct OpenSkillTreeCommand {
  CloseToDestination Destination = CloseToDestination::Map;
};

// A node of the tree was tapped. `Config` is null for a node without a look of its own.
struct SkillSelectedEvent {
  const SkillNodeConfig* SkillConfig = nullptr;
  ISkillNodeModel* SkillModel = nullptr;
};

// Close the description and deselect every node.
struct HideSkillDescriptionEvent {};

}  // namespace lw
