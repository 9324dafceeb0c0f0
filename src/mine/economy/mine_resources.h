#pragma once

#include <array>

#include "domain/cash_type.h"
#include "domain/mine_types.h"
#include "engine/assets/sprite.h"

namespace lw {

// The look of a continent and of an ore, from content/config/mine_resources.json. The game level binds the open
// mine's. Sprites choose their own definition when they are drawn; docs/art.md says where each one goes.

struct ContinentResourceEntity {
  // Buildings grow in stages with their area's level.
  using Stages = std::array<Sprite, 3>;

  static ContinentResourceEntity Load(ContinentType continent);

  Sprite SkySprite, CloudSprite, LandScapeSprite, Turf, Earth;

  Sprite CorridorBackground, CorridorPylon, CorridorCeiling, CorridorFloor, Barrier;

  // The cabin's back and front, and what it hangs from.
  Sprite ElevatorBackground, ElevatorFrame, ElevatorCable, ElevatorBigKog, ElevatorSmallKog;
  Sprite ElevatorTunnelBackground, ElevatorTunnelEnd;
  Stages HeadHouse;

  // The refinery is the silo that the elevator unloads into.
  Sprite Refinery;
  Stages Warehouse;

  // The picture of a cash reward.
  Sprite CashHeap;
};

struct MineResourceEntity {
  static MineResourceEntity Load(MineResource resource);

  // For panels and the map.
  Sprite Icon;
  // One lump; the heap in a crate, cart or cabin; what a miner carries; a shaft's rock face.
  Sprite MineResourceSprite, MineCorridorStash, MineTransportResource, CorridorRock;
};

// The coin of a currency.
Sprite GetCashSprite(CashType type);

}  // namespace lw
