#pragma once

#include <cstdint>

#include "devtools/options_container.h"
#include "domain/collection_types.h"
#include "engine/container/inject.h"
#include "features/collection/collection_interfaces.h"

namespace lw {

// The cards and the chests: the level and parts of one card named by its area, rarity and variant, every card to its
// top or back to the start, chests added by type or rolled, every held chest opened, and the day's target chest.
class DebugOptionsCollectiblesContainer final : public AbstractDebugOptionsContainer {
 public:
  LW_INJECT(DebugOptionsCollectiblesContainer());

 private:
  void AddCardOptions();
  void AddChestOptions();
  CollectibleIdentifier Selected() const { return {.Type = type_, .Rarity = rarity_, .Variant = variant_}; }
  // Every stack of chests, each as many times as it holds chests when it is reached: open one, give its parts.
  static void OpenAllChests();
  // A chest type that the regular chest table lacks becomes the day's target chest, bought 0 times so far.
  static void SetTargetChest(ChestType type);

  CollectibleType type_ = CollectibleType::Corridor;
  CollectibleRarity rarity_ = CollectibleRarity::Common;
  int variant_ = 0;
  std::int64_t partsAmount_ = 0;
  int chestsAmount_ = 0;
  ChestType chestType_ = ChestType::Normal;
  ChestType targetChestRotation_ = ChestType::Tutorial;
};

}  // namespace lw
