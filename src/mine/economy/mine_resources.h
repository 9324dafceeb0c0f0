#pragma once

#include <array>

#include "domain/cash_type.h"
#include "domain/mine_types.h"
#include "engine/assets/sprite.h"
#include "engine/container/inject.h"
#include "engine/core/callback.h"

namespace lw {

class ISuperMineLook;
struct MineIdentity;

// What a look without a fallback shows for a sprite name that the art lacks.
using MissingSprite = Callback<Sprite(const std::string& name)>;

// The look of a continent and of an ore, from content/config/mine_resources.json. The game level binds the open
// mine's. Sprites choose their own definition when they are drawn; docs/art.md says where each one goes.

struct ContinentResourceEntity {
  // Buildings grow in stages with their area's level.
  using Stages = std::array<Sprite, 3>;

  static ContinentResourceEntity Load(ContinentType continent);
  // The look of a whole-mine variant of content/art/mine ("valley"), with the default look's pictures where it has
  // none.
  static ContinentResourceEntity LoadLook(const std::string& variant);
  // The look whose names carry `variant` ("coast") where the patterns have their '*', without the default look.
  static ContinentResourceEntity LoadVariant(const std::string& variant, const MissingSprite& missing);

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

 private:
  static ContinentResourceEntity Build(const Callback<Sprite(const std::string&)>& get);
};

struct MineResourceEntity {
  static MineResourceEntity Load(MineResource resource);
  static MineResourceEntity LoadVariant(const std::string& variant, const MissingSprite& missing);

  // For panels and the map.
  Sprite Icon;
  // One lump; the heap in a crate, cart or cabin; what a miner carries; a shaft's rock face.
  Sprite MineResourceSprite, MineCorridorStash, MineTransportResource, CorridorRock;

 private:
  static MineResourceEntity Build(const Callback<Sprite(const std::string&)>& get);
};

// The current event's look, from its content bundle: null while that is not loaded.
class IEventMineLook {
 public:
  virtual ~IEventMineLook() = default;
  virtual const ContinentResourceEntity* EventContinent() const = 0;
  virtual const MineResourceEntity* EventOre() const = 0;
};

// The look of an impossible mine's district, as the island loads it: null where it has none.
class IImpossibleMineLook {
 public:
  virtual ~IImpossibleMineLook() = default;
  virtual const ContinentResourceEntity* DistrictLook(int impossibleMineId) = 0;
};

// The open mine's continent look. On the Super continent it is that of the super mine's block, as the mainland's art
// proxy loaded it for this scene; on the Event continent the current event's, once its content is there; on the
// impossible island its district's.
class ContinentGraphicsProxy {
 public:
  LW_INJECT(ContinentGraphicsProxy(ISuperMineLook* mainland, IEventMineLook* event, IImpossibleMineLook* impossible));
  // Loads a super mine's art first.
  ContinentResourceEntity Get(const MineIdentity& mine) const;

 private:
  ISuperMineLook* mainland_;
  const IEventMineLook* event_;
  IImpossibleMineLook* impossible_;
};

// The open mine's ore. A super mine's comes from its difficulty's art, which ContinentGraphicsProxy::Get loaded; the
// event mine's from the event's content.
class MineGraphicsProxy {
 public:
  LW_INJECT(MineGraphicsProxy(ISuperMineLook* mainland, IEventMineLook* event));
  MineResourceEntity Get(const MineIdentity& mine) const;

 private:
  const ISuperMineLook* mainland_;
  const IEventMineLook* event_;
};

// The coin of a currency.
Sprite GetCashSprite(CashType type);

}  // namespace lw
