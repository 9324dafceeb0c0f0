#pragma once

#include <vector>

#include "features/collection/collection_interfaces.h"

namespace lw {

// Which cards of a rarity can still take parts, and which of them an opening gives parts to.
class IUpgradeableCollectiblesProvider {
 public:
  virtual ~IUpgradeableCollectiblesProvider() = default;

  // The pool's cards of the rarity below their top level, in pool order.
  virtual std::vector<ICollectible*> AllUpgradeableCollectiblesOfRarity(CollectibleRarity rarity) const = 0;
  // At most `count` of them, drawn at random.
  virtual std::vector<ICollectible*> GetAwardedCollectiblesOfRarity(CollectibleRarity rarity, int count) const = 0;
};

// How many parts of each rarity a chest gives, and over how many cards.
class ICollectiblesPerRarityStrategy {
 public:
  virtual ~ICollectiblesPerRarityStrategy() = default;

  // `remaining` is what the cards of each rarity can still take.
  virtual RarityCounts GetCollectiblesPerRarity(ChestType chestType, const RarityCounts& remaining) const = 0;
  virtual RarityCounts GetUniqueCollectiblesPerRarity(ChestType chestType, const RarityCounts& parts,
                                                      const IUpgradeableCollectiblesProvider& provider) const = 0;
  virtual int GuaranteedPartsAmount(ChestType chestType, CollectibleRarity rarity) const = 0;
};

// Turns one chest into card gains: parts per rarity, capped by what the cards can still take, spread over cards.
// Every card named gets at least one part; parts that find no card of their rarity go to the lowest rarity awarded.
class CollectibleGenerator {
 public:
  std::vector<CollectibleGain> GenerateCollectibles(ChestType chestType, const ICollectiblesPerRarityStrategy& strategy,
                                                    const IUpgradeableCollectiblesProvider& provider) const;
};

// A rarity by a roll over the regular chest's ranges, moving down (then up) from a rarity that is excluded.
class RandomCollectibleRarityProviderService {
 public:
  CollectibleRarity GetRandomRarity(const std::vector<CollectibleRarityCondition>& conditions,
                                    const std::vector<CollectibleRarity>& excluded) const;
};

// A regular chest: the guaranteed parts of its rarities, then parts rolled one at a time.
class CollectibleChestCollectiblePerRarityStrategy final : public ICollectiblesPerRarityStrategy {
 public:
  CollectibleChestCollectiblePerRarityStrategy(std::vector<CollectibleRarityCondition> conditions,
                                               const ICollectibleChestsData& chests);

  RarityCounts GetCollectiblesPerRarity(ChestType chestType, const RarityCounts& remaining) const override;
  RarityCounts GetUniqueCollectiblesPerRarity(ChestType chestType, const RarityCounts& parts,
                                              const IUpgradeableCollectiblesProvider& provider) const override;
  int GuaranteedPartsAmount(ChestType chestType, CollectibleRarity rarity) const override;

 private:
  std::vector<CollectibleRarityCondition> conditions_;
  const ICollectibleChestsData& chests_;
  RandomCollectibleRarityProviderService rarities_;
};

// A target chest: the fixed parts and card counts of its row, moved to other rarities where the cards lack room.
class TargetChestCollectiblesPerRarityStrategy final : public ICollectiblesPerRarityStrategy {
 public:
  explicit TargetChestCollectiblesPerRarityStrategy(const ICollectibleTargetChestsData& targets) : targets_(targets) {}

  RarityCounts GetCollectiblesPerRarity(ChestType chestType, const RarityCounts& remaining) const override;
  RarityCounts GetUniqueCollectiblesPerRarity(ChestType chestType, const RarityCounts& parts,
                                              const IUpgradeableCollectiblesProvider& provider) const override;
  int GuaranteedPartsAmount(ChestType chestType, CollectibleRarity rarity) const override;

 private:
  const ICollectibleTargetChestsData& targets_;
};

// Any card of the rarity.
class CollectibleChestUpgradeableCollectiblesProvider final : public IUpgradeableCollectiblesProvider {
 public:
  explicit CollectibleChestUpgradeableCollectiblesProvider(const ICollectiblePool& pool) : pool_(pool) {}

  std::vector<ICollectible*> AllUpgradeableCollectiblesOfRarity(CollectibleRarity rarity) const override;
  std::vector<ICollectible*> GetAwardedCollectiblesOfRarity(CollectibleRarity rarity, int count) const override;

 private:
  const ICollectiblePool& pool_;
};

// The cards of the chest's area first, then those of the other areas.
class TargetChestUpgradeableCollectiblesProvider final : public IUpgradeableCollectiblesProvider {
 public:
  TargetChestUpgradeableCollectiblesProvider(CollectibleType area, const ICollectiblePool& pool)
      : area_(area), pool_(pool) {}

  std::vector<ICollectible*> AllUpgradeableCollectiblesOfRarity(CollectibleRarity rarity) const override;
  std::vector<ICollectible*> GetAwardedCollectiblesOfRarity(CollectibleRarity rarity, int count) const override;

 private:
  CollectibleType area_;
  const ICollectiblePool& pool_;
};

// Moves the wanted amounts of each rarity, where a rarity has too little room, to the nearest rarities below and then
// above it. A lower rarity's overflow may take a higher rarity's room before that rarity's own turn.
RarityCounts RedistributeRarities(const RarityCounts& wanted, const RarityCounts& room);

}  // namespace lw
