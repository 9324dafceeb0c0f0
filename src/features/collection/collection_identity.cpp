/*
 * Gives cards, rarities and chest types their hashed, printable and localized forms, along with a
 * few lookups over the enums and card ids.
 */
#include <fmt/core.h>
#include <algorithm>

#include "engine/core/errors.h"
#include "features/collection/collection_interfaces.h"
#include "localization/script_localization.h"

namespace lw {

std::int32_t CollectibleIdentifier::HashCode() const {
  // The arithmetic is unsigned because overflow then wraps, while signed overflow is undefined.
  // For Corridor (1), Rare (2) and variant 2: 1 * 397 = 397, 2 ^ 397 = 399, 399 * 397 = 158403,
  // and 158403 ^ 2 = 158401.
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
  // Enters a key for each rarity, so a reader finds a 0 instead of a missing entry.
  for (const CollectibleRarity rarity : AllCollectibleRarities) counts[rarity] = 0;
  return counts;
}

std::string GetLocalizedRarityName(CollectibleRarity rarity) {
  // RarityNameTerm throws for an undefined rarity, so no text is looked up for one.
  return ScriptLocalization::Get(RarityNameTerm(rarity));
}

std::string GetLocalizedRarityCardName(CollectibleRarity rarity) {
  return ScriptLocalization::Get(RarityNameTerm(rarity, "CardType"));
}

std::string GetLocalizedRarityCardNamePlural(CollectibleRarity rarity) {
  return ScriptLocalization::Get(RarityNameTerm(rarity, "CardType", "Plural"));
}

std::string GetTargetChestAreaDescription(CollectibleType type) {
  switch (type) {
    case CollectibleType::Corridor: return ScriptLocalization::Get("MineshaftChestDescription");
    case CollectibleType::Ground: return ScriptLocalization::Get("WarehouseChestDescription");
    case CollectibleType::Elevator: return ScriptLocalization::Get("ElevatorChestDescription");
  }
  throw ArgumentOutOfRangeError("type");
}

std::string GetLocalizedChestTypeName(ChestType chestType) {
  return ScriptLocalization::Get(ChestTypeNameTerm(chestType));
}

RewardedVideoType ToRewardedVideoType(ChestType chestType) {
  if (chestType == ChestType::Normal) return RewardedVideoType::CommonChestReward;
  throw ArgumentOutOfRangeError("This chest type is not yet supported");
}

const std::vector<ChestType>& AllChestTypes() {
  // Built and sorted on the first call and kept for the program's life, so the returned reference
  // stays valid.
  static const std::vector<ChestType> types = [] {
    std::vector<ChestType> all = EnumValues<ChestType>();
    std::sort(all.begin(), all.end());
    return all;
  }();
  return types;
}

// Lets a caller test an id before using the lookups that throw for an unknown card. Each call
// fetches the id list and searches it from the front.
bool ICollectibleData::IsKnown(int id) const {
  const std::vector<int> ids = GetCollectibleIDs();
  return std::find(ids.begin(), ids.end(), id) != ids.end();
}

}  // namespace lw
