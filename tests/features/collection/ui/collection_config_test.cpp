/*
 * Tests the lookups of the collection's look configuration: sprite packs, names, heights, and the
 * errors for entries that are missing. Where real entries matter the tests load the shipped
 * configuration; the rest use a bare one or static functions, and so do not depend on its data.
 */
#include "features/collection/ui/collection_config.h"

#include <gtest/gtest.h>

#include "engine/core/errors.h"
#include "engine/json/config.h"

namespace lw {
namespace {

CollectionConfig Shipped() {
  return LoadConfig<CollectionConfig>("collection");
}

TEST(CollectionConfig, TargetChestsWithoutAPackOfTheirOwnShareTheTargetPack) {
  const CollectionConfig config = Shipped();
  const ChestsConfig& chests = config.ChestsConfig;
  for (const ChestType type : {ChestType::CorridorCommonTargetChest, ChestType::GroundEpicTargetChest,
                               ChestType::ElevatorLegendaryTargetChest}) {
    // The addresses are compared, so the fallback has to be the very pack held in the
    // configuration, not an equal copy.
    EXPECT_EQ(&chests.GetChestSpritePack(type), &chests.TargetChestSpritePack) << EnumName(type);
  }
  EXPECT_EQ(chests.GetChestSpritePack(ChestType::Rare).ChestType, ChestType::Rare);
  // A copy is changed so that one type has two packs; the lookup must then throw instead of
  // settling for the first.
  ChestsConfig twice = chests;
  twice.ChestSpritePacks.push_back(twice.ChestSpritePacks.front());
  EXPECT_THROW(twice.GetChestSpritePack(twice.ChestSpritePacks.front().ChestType), InvalidOperationError);
}

TEST(CollectionConfig, NamesTheFiguresSkinsAndClips) {
  EXPECT_EQ(CollectionConfig::GetSkinName(CollectibleRarity::Epic, 2), "Epic-2");
  EXPECT_EQ(CollectionConfig::GetStartingAnimationName(CollectibleType::Corridor, CollectibleRarity::Legendary),
            "LegendaryWorkingOnStones");
  EXPECT_EQ(CollectionConfig::GetStartingAnimationName(CollectibleType::Ground, CollectibleRarity::Rare),
            "WalkingToHouse");
  EXPECT_EQ(CollectionConfig::GetStartingAnimationName(CollectibleType::Elevator, CollectibleRarity::Common),
            "Working");
}

// The first flag chooses big or small, the second the card info or the buy button. Four different
// values make any mix-up of the two show.
TEST(CollectionConfig, PicksTheConfirmationsHeights) {
  CollectionConfig config;
  config.BigCardInfoHeight = 1;
  config.SmallCardInfoHeight = 2;
  config.BigBuyButtonHeight = 3;
  config.SmallBuyButtonHeight = 4;
  EXPECT_EQ(config.GetHeight(true, true), 1);
  EXPECT_EQ(config.GetHeight(false, true), 2);
  EXPECT_EQ(config.GetHeight(true, false), 3);
  EXPECT_EQ(config.GetHeight(false, false), 4);
}

TEST(CollectionConfig, AMissingEntryIsAnArgumentErrorNamingIt) {
  const CollectionConfig config = Shipped();
  const CollectibleIdentifier unknown{CollectibleType::Ground, CollectibleRarity::Legendary, 9};
  // The plain lookup answers an unknown card with null, whereas GetSprite below turns the same
  // miss into an error.
  EXPECT_EQ(config.GetCollectibleConfig(unknown), nullptr);
  try {
    config.GetSprite(unknown);
    FAIL() << "no error";
  } catch (const ArgumentError& error) {
    // The whole text is compared, including the space after the variant.
    EXPECT_STREQ(error.what(),
                 "The CollectionConfig does not contain a collectible identified by: Type: Ground Rarity: Legendary "
                 "Variant: 9 ");
  }
  CollectionConfig empty;
  EXPECT_THROW(empty.GetColor(CollectibleRarity::Rare), ArgumentError);
  EXPECT_THROW(empty.GetTabBackground(CollectibleType::Elevator), ArgumentError);
  // A missing skeleton raises another type of error than a missing colour or tab background.
  EXPECT_THROW(empty.GetSkeletonData(CollectibleType::Corridor, 1), InvalidOperationError);
}

}  // namespace
}  // namespace lw
