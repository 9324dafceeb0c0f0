#pragma once

#include "features/collection/collection_interfaces.h"

namespace lw {

// ---- Cards ----

// A card was built with the scene.
struct CollectibleInitializedEvent {
  ICollectible* Collectible = nullptr;
};
// A card became (or was made again) the active card of its area, also when it is built active. Workers and the
// elevator wear its look.
struct CollectibleSelectedEvent {
  ICollectible* Collectible = nullptr;
};
// A locked card reached level 1.
struct CollectibleUnlockedEvent {
  ICollectible* Collectible = nullptr;
};
// After every level gained.
struct CollectibleLeveledUpEvent {
  ICollectible* Collectible = nullptr;
};
// All cards of the scene are built.
struct CollectiblePoolCreatedEvent {
  ICollectiblePool* Pool = nullptr;
};

// ---- Chests ----

// The open-chest panel opened a chest of the type.
struct ChestOpenedEvent {
  ChestType Type = ChestType::Tutorial;
};
// The Starter Chests still held; at the set-up and at each change.
struct AmountOfTutorialChestsAvailableChangedEvent {
  int AmountAvailable = 0;
};
// At the set-up, and after each opened Starter Chest.
struct AmountOfTutorialChestsOpenedChangedEvent {
  int AmountOpened = 0;
};
// Chests of time away or videos were granted, or a package was bought.
struct ChestsReceived {
  int AmountOfChests = 0;
};
// The player asks to buy a tile's chests.
struct ChestBuyButtonClickedEvent {
  IChestPackageModel* ChestPackageModel = nullptr;
};
// A tile's chests were bought.
struct ChestBoughtEvent {
  IChestPackageModel* ChestPackageModel = nullptr;
};
// A chest video is about to be shown.
struct ChestAdShowVideoEvent {};
// A tile's free chest for a video was granted.
struct ChestAdConfirmedVideoEvent {
  IChestPackageModel* ChestPackageModel = nullptr;
};
// The show of an opening has ended (not when the panel closed in the middle of it).
struct OpenChestAnimationFinishedEvent {};

}  // namespace lw
