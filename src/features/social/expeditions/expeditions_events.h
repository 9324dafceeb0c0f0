#pragma once

#include "map/model/map_events.h"  // CloseToDestination

namespace lw {

class IConsumable;

// An expedition was started, after the server confirmed it.
struct ExpeditionStartedEvent {};

// One reward of an ended expedition was received.
struct ExpeditionRewardCollectedEvent {
  IConsumable* Consumable = nullptr;
  int Amount = 0;
};

// The expeditions button, the map's building or the bubble asks for the expeditions panel; closing it returns to
// the destination.
struct OpenExpeditionPanelEvent {
  CloseToDestination Destination = CloseToDestination::Mine;
};

}  // namespace lw
