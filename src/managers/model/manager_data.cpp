/*
 * Builds the read-only tables of normal managers and answers which area and which bonus nodes
 * belong to an effect. The list in EffectPlaces is the single source for those links: the three
 * effect conversions look an effect up in it, GetEffects filters it by area, and ManagerImporter
 * checks each row against it. The importers read their tables once, in their constructors, and
 * leave what they loaded unchanged afterwards, so later calls are plain lookups.
 */
#include "managers/model/manager_data.h"

#include <algorithm>

#include "localization/script_localization.h"
#include "mine/economy/table_lookup.h"

namespace lw {
namespace {

struct EffectPlace {
  ManagerEffect Effect;
  ManagerArea Area;
  BonusNodeType ManagerNode;
  BonusNodeType SkillNode;
};

// In the order in which an area's effects are shown.
const std::vector<EffectPlace>& EffectPlaces() {
  using enum ManagerEffect;
  using enum ManagerArea;
  using Type = BonusNodeType;
  // The list is built on the first call and then lives as long as the program, which lets PlaceOf
  // hand out references into it.
  static const std::vector<EffectPlace> places{
      {CorridorWorkerGainMultiplier, Corridor, Type::NormalManagerCorridorGainPerSecondBonus,
       Type::FireSkillAllCorridorsGainPerSecondBonus},
      {CorridorWorkerWalkingSpeedMultiplier, Corridor, Type::NormalManagerCorridorSpeedBonus,
       Type::FireSkillAllCorridorsSpeedBonus},
      {CorridorUpgradeCostReduction, Corridor, Type::NormalManagerCorridorUpgradeCostReduction,
       Type::FireSkillAllCorridorsUpgradeCostReduction},
      {ElevatorTiersPerSecondsMultiplier, Elevator, Type::NormalManagerElevatorMovementSpeedBonus,
       Type::FireSkillElevatorSpeedBonus},
      {ElevatorLoadingSpeedPerSecondMultiplier, Elevator, Type::NormalManagerElevatorLoadingSpeedBonus,
       Type::FireSkillElevatorLoadingSpeedBonus},
      {ElevatorCapacityMultiplier, Elevator, Type::NormalManagerElevatorCapacityBonus,
       Type::FireSkillElevatorCapacityBonus},
      {ElevatorUpgradeCostReduction, Elevator, Type::NormalManagerElevatorUpgradeCostReduction,
       Type::FireSkillElevatorUpgradeCostReduction},
      {GroundWalkingSpeedBoost, Ground, Type::NormalManagerWarehouseWalkingSpeedBonus,
       Type::FireSkillWarehouseWorkerWalkingSpeedBonus},
      {GroundLoadingSpeedPerSecondMultiplier, Ground, Type::NormalManagerWarehouseLoadingSpeedBonus,
       Type::FireSkillWarehouseWorkerLoadingSpeedBonus},
      {GroundWorkerCapacityMultiplier, Ground, Type::NormalManagerWarehouseCapacityBonus,
       Type::FireSkillWarehouseWorkerCapacityBonus},
      {GroundUpgradeCostReduction, Ground, Type::NormalManagerWarehouseUpgradeCostReduction,
       Type::FireSkillWarehouseUpgradeCostReduction}};
  return places;
}

// A linear search over the eleven rows. A new ManagerEffect needs a row here too: without one the
// conversions throw, and so does the import of a manager who has that effect.
const EffectPlace& PlaceOf(ManagerEffect effect) {
  const auto place = std::ranges::find(EffectPlaces(), effect, &EffectPlace::Effect);
  if (place == EffectPlaces().end()) throw ArgumentOutOfRangeError("effect");
  return *place;
}

}  // namespace

ManagerArea ManagerEffectExtensions::ToManagerArea(ManagerEffect effect) {
  return PlaceOf(effect).Area;
}

BonusNodeType ManagerEffectExtensions::ToManagerNode(ManagerEffect effect) {
  return PlaceOf(effect).ManagerNode;
}

BonusNodeType ManagerEffectExtensions::ToSkillNode(ManagerEffect effect) {
  return PlaceOf(effect).SkillNode;
}

std::string ManagerAreaMethods::GetLocalizedString(ManagerArea area) {
  switch (area) {
    case ManagerArea::Corridor: return ScriptLocalization::Get("Mine Shaft");
    case ManagerArea::Ground: return ScriptLocalization::Get("Warehouse");
    case ManagerArea::Elevator: return ScriptLocalization::Get("Elevator");
  }
  // Reached only by a value outside the enumerators, such as a number that was cast, since each
  // named area returns above.
  throw ArgumentOutOfRangeError("area");
}

BonusNodeType ManagerAreaMethods::GetBonusNodeType(ManagerArea area) {
  switch (area) {
    case ManagerArea::Corridor: return BonusNodeType::AllCorridors;
    case ManagerArea::Ground: return BonusNodeType::Warehouse;
    case ManagerArea::Elevator: return BonusNodeType::Elevator;
  }
  throw ArgumentOutOfRangeError("area");
}

// The result follows the rows of EffectPlaces and not the enum's numbers: for the elevator it is
// 11, 13, 12, 16.
std::vector<ManagerEffect> ManagerAreaMethods::GetEffects(ManagerArea area) {
  std::vector<ManagerEffect> effects;
  for (const EffectPlace& place : EffectPlaces()) {
    if (place.Area == area) effects.push_back(place.Effect);
  }
  return effects;
}

const ManagerDefinition& IManagerData::Get(int id) const {
  const ManagerDefinition* manager = Find(id);
  if (!manager) throw KeyNotFoundError("The tables have no manager " + std::to_string(id));
  return *manager;
}

// Fills two containers together: the map serves lookups by id, while ids_ keeps the order of the
// rows, which a map sorted by id would lose.
ManagerImporter::ManagerImporter() {
  for (const TableRow row : Table::Load("Manager")) {
    const ManagerDefinition manager{row.Int("Id"), row.Text("Name"), NamedCell<ManagerArea>(row, "Area"),
                                    NamedCell<ManagerRank>(row, "Rank"), NamedCell<ManagerEffect>(row, "Effect")};
    // An assignment goes by the manager's Area, but BasicManagerEffect picks its bonus node by the
    // effect, so the two have to agree.
    if (PlaceOf(manager.Effect).Area != manager.Area) row.Fail("the Effect belongs to another Area");
    // emplace leaves an existing entry as it is and returns false, which is how a repeated id
    // shows.
    if (!managers_.emplace(manager.Id, manager).second) row.Fail("duplicate Id");
    ids_.push_back(manager.Id);
  }
}

// The pointer leads into the map, whose entries stay where they are, so it holds for as long as
// the importer does.
const ManagerDefinition* ManagerImporter::Find(int id) const {
  const auto found = managers_.find(id);
  return found == managers_.end() ? nullptr : &found->second;
}

ManagerRarityImporter::ManagerRarityImporter()
    : chances_(Table::Load("ManagerRarity").Select([](TableRow row) {
        return ProportionValue<ManagerRank>{row.Double("Probability"), NamedCell<ManagerRank>(row, "Rank")};
      })) {}

ManagerEffectImporter::ManagerEffectImporter() {
  for (const TableRow row : Table::Load("ManagerEffect")) {
    const std::pair key{NamedCell<ManagerEffect>(row, "Effect"), NamedCell<ManagerRank>(row, "Rank")};
    const ManagerEffectValues values{row.Double("Strength"), row.Int("Duration"), row.Int("Cooldown")};
    // The strength is used as a factor. Values between 0 and 1 are valid: 0.8 passes, and
    // DescriptionShort words it as a percentage.
    if (values.Strength <= 0) row.Fail("the Strength must be above 0");
    if (!values_.emplace(key, values).second) row.Fail("duplicate Effect and Rank");
  }
}

// Both parts of the key must match; there is no fallback to another rank when a row is absent.
const ManagerEffectValues& ManagerEffectImporter::Get(ManagerEffect effect, ManagerRank rank) const {
  const auto found = values_.find({effect, rank});
  if (found == values_.end())
    throw KeyNotFoundError("The tables have no " + EnumName(effect) + " for the rank " + EnumName(rank));
  return found->second;
}

}  // namespace lw
