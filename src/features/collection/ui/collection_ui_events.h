#pragma once

#include "features/collection/collection_interfaces.h"
#include "map/model/map_events.h"  // CloseToDestination

// What the collection's screens tell each other, and what the map, the HUD and the mine tell them.

namespace lw {

// Opens the collection panel; with ShowCategory on the tab of that area.
struct OpenCollectionPanelEvent {
  bool ShowCategory = false;
  CollectibleType CategoryToShow = CollectibleType::Corridor;
  CloseToDestination Destination = CloseToDestination::Map;
};
// The card of a mine's statistics panel asks for the panel on its area; the HUD bubble opens it toward the mine.
struct OpenCollectionFromMineEvent {
  CollectibleType CategoryToShow = CollectibleType::Corridor;
  bool ShowCategory = true;
};
struct CollectionInfoButtonClickedEvent {};

// A card was tapped; without a card every card is deselected.
struct CollectibleClickedEvent {
  ICollectible* Collectible = nullptr;
};
// The description shows this card.
struct ChangeCollectibleDescriptionCommand {
  ICollectible* Collectible = nullptr;
};
// Darkens the card grid behind a selected card, or lightens it again.
struct DarkenCollectibleCommand {
  bool Active = false;
};
// Scrolls the card grid to this position from its top.
struct ScrollCollectibleCommand {
  int NewPosition = 0;
};

// Opens the open-chest panel over the collection panel.
struct OpenChestPanelEvent {};

}  // namespace lw
