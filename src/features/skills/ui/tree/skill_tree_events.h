#pragma once

// What the skill tree panel hears and says on the bus.

namespace lw {

class ISkillNodeModel;
struct SkillNodeConfig;

// Where the player returns when the tree closes.
enum class CloseToDestination { Map = 0, Mine = 1 };

// Opens the skill tree panel: from the skill building on the map, or from the HUD.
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
