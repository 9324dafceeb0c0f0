/*
 * Finds the pictures for continents, ores and coins through name patterns in the mine_resources
 * configuration. The Build functions ask a callback for each slot, so loading with a default
 * picture and loading with a handler for missing ones share one list of slots. The two proxies sit
 * on top: they prefer the look that a super, event or impossible mine brings along, and use the
 * built-in look when there is none.
 */
#include "mine/economy/mine_resources.h"

#include "domain/mine_identifier.h"
#include "engine/core/ordered_map.h"
#include "engine/core/process_wide.h"
#include "engine/core/strings.h"
#include "engine/json/config.h"
#include "mine/economy/economy_interfaces.h"

namespace lw {
namespace {

// Sprite names by slot. A '*' stands for the variant, or for the default one where the variant has no such picture.
struct SpriteSet {
  // For a pattern "turf_*", variant "Ice" and default "grass", it tries "turf_ice" and then
  // "turf_grass". The variant is put in lower case but the default is used as written, so the
  // configuration must spell it as the sprites do.
  Sprite Get(const std::string& slot, const std::string& variant) const {
    const std::string& pattern = Sprites.At(slot);
    const std::string name = ReplaceAll(pattern, "*", ToLower(variant));
    return Sprite::Named(Sprite::Exists(name) ? name : ReplaceAll(pattern, "*", Default));
  }
  // Without a fallback: a missing name goes to `missing`.
  Sprite Find(const std::string& slot, const std::string& variant, const MissingSprite& missing) const {
    const std::string name = ReplaceAll(Sprites.At(slot), "*", ToLower(variant));
    // The handler gets the full sprite name with the variant filled in, not the slot.
    return Sprite::Exists(name) ? Sprite::Named(name) : missing(name);
  }

  std::string Default;
  OrderedMap<std::string, std::string> Sprites;
  LW_FIELDS(Default, Sprites)
};

struct MineResourcesConfig {
  SpriteSet Continent, Ore, Cash;
  LW_FIELDS(Continent, Ore, Cash)
};

// The local struct gives ProcessWide a type that other code cannot name, and its member
// initialiser does the loading when it is constructed.
const MineResourcesConfig& SpriteSets() {
  struct Loaded {
    MineResourcesConfig Config = LoadConfig<MineResourcesConfig>("mine_resources");
  };
  return ProcessWide<Loaded>().Config;
}

}  // namespace

ContinentResourceEntity ContinentResourceEntity::Load(ContinentType continent) {
  return LoadLook(EnumName(continent));
}

// The fallback works slot by slot, so a variant with a few pictures of its own is completed with
// default ones.
ContinentResourceEntity ContinentResourceEntity::LoadLook(const std::string& variant) {
  return Build([&](const std::string& slot) { return SpriteSets().Continent.Get(slot, variant); });
}

// The handler is called for each picture the variant lacks, so one call can report several gaps.
ContinentResourceEntity ContinentResourceEntity::LoadVariant(const std::string& variant, const MissingSprite& missing) {
  return Build([&](const std::string& slot) { return SpriteSets().Continent.Find(slot, variant, missing); });
}

ContinentResourceEntity ContinentResourceEntity::Build(const Callback<Sprite(const std::string&)>& get) {
  // "Warehouse" asks for "Warehouse1", "Warehouse2" and "Warehouse3", so the configuration needs a
  // pattern for each numbered slot, not for the bare name.
  const auto stages = [&](const std::string& slot) {
    return Stages{get(slot + '1'), get(slot + '2'), get(slot + '3')};
  };
  // C++ wants named fields in the order of their declaration, so a new one must go in at the
  // matching place.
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

// The enum's name serves as the variant, so renaming a MineResource value also changes which
// sprites are looked up.
MineResourceEntity MineResourceEntity::Load(MineResource resource) {
  return Build([resource](const std::string& slot) { return SpriteSets().Ore.Get(slot, EnumName(resource)); });
}

MineResourceEntity MineResourceEntity::LoadVariant(const std::string& variant, const MissingSprite& missing) {
  return Build([&](const std::string& slot) { return SpriteSets().Ore.Find(slot, variant, missing); });
}

MineResourceEntity MineResourceEntity::Build(const Callback<Sprite(const std::string&)>& get) {
  // These values are matched by position. Swapping two would still compile and show the wrong
  // pictures, so keep them in the order of the struct's fields.
  return {get("Icon"), get("MineResourceSprite"), get("MineCorridorStash"), get("MineTransportResource"),
          get("CorridorRock")};
}

// The three sources may be null; Get checks them before use and falls back to the built-in look.
ContinentGraphicsProxy::ContinentGraphicsProxy(ISuperMineLook* mainland, IEventMineLook* event,
                                               IImpossibleMineLook* impossible)
    : mainland_(mainland), event_(event), impossible_(impossible) {}

ContinentResourceEntity ContinentGraphicsProxy::Get(const MineIdentity& mine) const {
  // An event mine whose event supplies no look drops through to the ordinary continent look below.
  if (mine.Continent == ContinentType::Event && event_ && event_->EventContinent()) return *event_->EventContinent();
  if (mine.Continent == ContinentType::Impossible && impossible_) {
    if (const ContinentResourceEntity* district = impossible_->DistrictLook(mine.Id)) return *district;
  }
  if (mine.Continent != ContinentType::Super || !mainland_) return ContinentResourceEntity::Load(mine.Continent);
  // The configuration for this mine has to be loaded before the current look is read on the next
  // line, or that could still belong to another super mine.
  mainland_->LoadSuperMineContinentConfig(mine.Id);
  const ContinentResourceEntity* super = mainland_->CurrentSuperMineContinentResourceEntity();
  return super ? *super : ContinentResourceEntity::Load(mine.Continent);
}

MineGraphicsProxy::MineGraphicsProxy(ISuperMineLook* mainland, IEventMineLook* event)
    : mainland_(mainland), event_(event) {}

MineResourceEntity MineGraphicsProxy::Get(const MineIdentity& mine) const {
  if (mine.Continent == ContinentType::Event && event_ && event_->EventOre()) return *event_->EventOre();
  // Unlike the continent lookup, this passes no mine id, so the ore depends on which super mine is
  // current. It is used just for a mine on the Super continent.
  const MineResourceEntity* super = mainland_ ? mainland_->CurrentSuperMineResourceEntity() : nullptr;
  return mine.Continent == ContinentType::Super && super ? *super : MineResourceEntity::Load(mine.Resource);
}

Sprite GetCashSprite(CashType type) {
  const SpriteSet& coins = SpriteSets().Cash;
  const std::string name = EnumName(type);
  // A currency with a slot of its own uses that pattern. Others use the "Coin" pattern with the
  // currency's name as the variant, and then the default picture if that sprite does not exist.
  return coins.Get(coins.Sprites.Contains(name) ? name : "Coin", name);
}

}  // namespace lw
