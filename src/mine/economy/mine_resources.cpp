#include "mine/economy/mine_resources.h"

#include "engine/core/ordered_map.h"
#include "engine/core/process_wide.h"
#include "engine/core/strings.h"
#include "engine/json/config.h"

namespace lw {
namespace {

// Sprite names by slot. A '*' stands for the variant, or for the default one where the variant has no such picture.
struct SpriteSet {
  Sprite Get(const std::string& slot, const std::string& variant) const {
    const std::string& pattern = Sprites.At(slot);
    const std::string name = ReplaceAll(pattern, "*", ToLower(variant));
    return Sprite::Named(Sprite::Exists(name) ? name : ReplaceAll(pattern, "*", Default));
  }

  std::string Default;
  OrderedMap<std::string, std::string> Sprites;
  LW_FIELDS(Default, Sprites)
};

struct MineResourcesConfig {
  SpriteSet Continent, Ore, Cash;
  LW_FIELDS(Continent, Ore, Cash)
};

const MineResourcesConfig& SpriteSets() {
  struct Loaded {
    MineResourcesConfig Config = LoadConfig<MineResourcesConfig>("mine_resources");
  };
  return ProcessWide<Loaded>().Config;
}

}  // namespace

ContinentResourceEntity ContinentResourceEntity::Load(ContinentType continent) {
  const auto get = [continent](const std::string& slot) {
    return SpriteSets().Continent.Get(slot, EnumName(continent));
  };
  const auto stages = [&](const std::string& slot) {
    return Stages{get(slot + '1'), get(slot + '2'), get(slot + '3')};
  };
  return {
      .SkySprite = get("SkySprite"),
      .CloudSprite = get("CloudSprite"),
      .LandScapeSprite = get("LandScapeSprite"),
      .Turf = get("Turf"),
      .Earth = get("Earth"),
      .CorridorBackground = get("CorridorBackground"),
      .CorridorPylon = get("CorridorPylon"),
      .CorridorCeiling = get("CorridorCeiling"),
      .CorridorFloor = get("CorridorFloor"),
      .Barrier = get("Barrier"),
      .ElevatorBackground = get("ElevatorBackground"),
      .ElevatorFrame = get("ElevatorFrame"),
      .ElevatorCable = get("ElevatorCable"),
      .ElevatorBigKog = get("ElevatorBigKog"),
      .ElevatorSmallKog = get("ElevatorSmallKog"),
      .ElevatorTunnelBackground = get("ElevatorTunnelBackground"),
      .ElevatorTunnelEnd = get("ElevatorTunnelEnd"),
      .HeadHouse = stages("HeadHouse"),
      .Refinery = get("Refinery"),
      .Warehouse = stages("Warehouse"),
      .CashHeap = get("CashHeap"),
  };
}

MineResourceEntity MineResourceEntity::Load(MineResource resource) {
  const auto get = [resource](const std::string& slot) { return SpriteSets().Ore.Get(slot, EnumName(resource)); };
  return {get("Icon"), get("MineResourceSprite"), get("MineCorridorStash"), get("MineTransportResource"),
          get("CorridorRock")};
}

Sprite GetCashSprite(CashType type) {
  const SpriteSet& coins = SpriteSets().Cash;
  const std::string name = EnumName(type);
  return coins.Get(coins.Sprites.Contains(name) ? name : "Coin", name);
}

}  // namespace lw
