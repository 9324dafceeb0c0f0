#include <fmt/core.h>
#include <algorithm>

#include "engine/core/errors.h"
#include "features/collection/collection_interfaces.h"
#include "localization/script_localization.h"

namespace lw {

namespace {

std::string RarityTerm(std::string_view prefix, CollectibleRarity rarity, std::string_view suffix = "") {
  if (!IsDefined(rarity)) throw ArgumentOutOfRangeError("rarity");
  return ScriptLocalization::Get(fmt::format("{}{}{}", prefix, EnumName(rarity), suffix));
}

bool IsBetween(ChestType chestType, ChestType first, ChestType last) {
  return chestType >= first && chestType <= last;
}

}  // namespace

std::int32_t CollectibleIdentifier::HashCode() const {
  const auto type = static_cast<std::uint32_t>(Type);
  const auto rarity = static_cast<std::uint32_t>(Rarity);
  const auto variant = static_cast<std::uint32_t>(Variant);
  return static_cast<std::int32_t>(variant ^ ((rarity ^ (type * 397u)) * 397u));
}

std::string CollectibleIdentifier::ToString() const {
  return fmt::format("Type: {} Rarity: {} Variant: {}", EnumName(Type), EnumName(Rarity), Variant);
}

std::string CollectibleGain::ToString() const {
  return fmt::format("Rarity: {}Type: {}Amount: {}", EnumName(Identifier.Rarity), EnumName(Identifier.Type), Amount);
}

RarityCounts ZeroRarityCounts() {
  RarityCounts counts;
  for (const CollectibleRarity rarity : AllCollectibleRarities) counts[rarity] = 0;
  return counts;
}

std::string GetLocalizedRarityName(CollectibleRarity rarity) {
  return RarityTerm("RarityType", rarity);
}

std::string GetLocalizedRarityCardName(CollectibleRarity rarity) {
  return RarityTerm("CardType", rarity);
}

std::string GetLocalizedRarityCardNamePlural(CollectibleRarity rarity) {
  return RarityTerm("CardType", rarity, "Plural");
}

std::string GetTargetChestAreaDescription(CollectibleType type) {
  switch (type) {
    case CollectibleType::Corridor: return ScriptLocalization::Get("MineshaftChestDescription");
    case CollectibleType::Ground: return ScriptLocalization::Get("WarehouseChestDescription");
    case CollectibleType::Elevator: return ScriptLocalization::Get("ElevatorChestDescription");
  }
  throw ArgumentOutOfRangeError("type");
}

CollectibleRarity ToRarity(ChestType chestType) {
  switch (chestType) {
    case ChestType::Tutorial:
    case ChestType::Normal:
    case ChestType::CorridorCommonTargetChest:
    case ChestType::GroundCommonTargetChest:
    case ChestType::ElevatorCommonTargetChest: return CollectibleRarity::Common;
    case ChestType::Rare:
    case ChestType::CorridorRareTargetChest:
    case ChestType::GroundRareTargetChest:
    case ChestType::ElevatorRareTargetChest: return CollectibleRarity::Rare;
    case ChestType::Epic:
    case ChestType::CorridorEpicTargetChest:
    case ChestType::GroundEpicTargetChest:
    case ChestType::ElevatorEpicTargetChest: return CollectibleRarity::Epic;
    case ChestType::Legendary:
    case ChestType::CorridorLegendaryTargetChest:
    case ChestType::GroundLegendaryTargetChest:
    case ChestType::ElevatorLegendaryTargetChest: return CollectibleRarity::Legendary;
  }
  throw ArgumentOutOfRangeError("chestType");
}

std::string GetLocalizedChestTypeName(ChestType chestType) {
  switch (chestType) {
    case ChestType::Tutorial: return ScriptLocalization::Get("ChestTypeTutorial");
    case ChestType::Normal: return ScriptLocalization::Get("ChestTypeCommon");
    case ChestType::Rare: return ScriptLocalization::Get("ChestTypeRare");
    case ChestType::Epic: return ScriptLocalization::Get("ChestTypeEpic");
    case ChestType::Legendary: return ScriptLocalization::Get("ChestTypeLegendary");
    default: break;
  }
  if (IsBetween(chestType, ChestType::CorridorCommonTargetChest, ChestType::CorridorLegendaryTargetChest)) {
    return ScriptLocalization::Get("MineshaftChest");
  }
  if (IsBetween(chestType, ChestType::GroundCommonTargetChest, ChestType::GroundLegendaryTargetChest)) {
    return ScriptLocalization::Get("WarehouseChest");
  }
  if (IsBetween(chestType, ChestType::ElevatorCommonTargetChest, ChestType::ElevatorLegendaryTargetChest)) {
    return ScriptLocalization::Get("ElevatorChest");
  }
  throw ArgumentOutOfRangeError("chestType");
}

RewardedVideoType ToRewardedVideoType(ChestType chestType) {
  if (chestType == ChestType::Normal) return RewardedVideoType::CommonChestReward;
  throw ArgumentOutOfRangeError("This chest type is not yet supported");
}

const std::vector<ChestType>& AllChestTypes() {
  static const std::vector<ChestType> types = [] {
    std::vector<ChestType> all = EnumValues<ChestType>();
    std::sort(all.begin(), all.end());
    return all;
  }();
  return types;
}

bool ICollectibleData::IsKnown(int id) const {
  const std::vector<int> ids = GetCollectibleIDs();
  return std::find(ids.begin(), ids.end(), id) != ids.end();
}

}  // namespace lw
