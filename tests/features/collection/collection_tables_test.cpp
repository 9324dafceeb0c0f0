/*
 * Feeds small in-memory CSV tables to the collection importers and checks what they accept, reject
 * and answer. The fixture text goes through a loader that can swap one table for a damaged copy,
 * so each failure comes from one known change to tables that otherwise load. The rejection cases
 * build the importers and then run the check across cards, chests and parts, comparing the error
 * text. The lookup tests build only the importers they need over the intact fixture, so their
 * expected numbers can be traced back to its rows. The last test needs no tables and covers
 * identifiers and chest type conversions.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <map>
#include <string>

#include "engine/core/errors.h"
#include "engine/tables/table.h"
#include "features/collection/collection_tables.h"

namespace lw {
namespace {

using testing::HasSubstr;

// Two shaft cards (one starting), one warehouse and one elevator card, all with three levels.
const std::map<std::string, std::string, std::less<>> kTables = {
    {"Collectibles",
     "CollectibleID,CollectibleType,RarityID,Variant,SkeletonId,MaxLevel,IsActivated,SecondaryEffectId,"
     "SecondaryEffectTargetId\n"
     "1,Corridor,1,1,1,3,true,0,0\n2,Corridor,2,1,2,3,false,3,0\n3,Ground,1,1,1,3,true,0,0\n"
     "4,Elevator,1,1,1,3,true,1,1\n"},
    {"CollectibleLevels", "CollectibleLevel\n0\n1\n2\n3\n"},
    {"CollectibleProductionFactors",
     "CollectibleID,CollectibleLevel,ProductionFactor,PartsRequired,SecondaryEffectFactor\n" +
         [] {
           // Every card gets levels 0 to 3 with factor 1 + level, and parts 0, 2, 4, 8. Card 4 at
           // level 3 is therefore the row "4,3,4,8,1", which the broken cases below search for
           // literally, so a change to this formula must be carried over there.
           std::string rows;
           for (int card = 1; card <= 4; ++card) {
             for (int level = 0; level <= 3; ++level) {
               rows += std::to_string(card) + "," + std::to_string(level) + "," + std::to_string(1 + level) + "," +
                       std::to_string(level == 0 ? 0 : 1 << level) + ",1\n";
             }
           }
           return rows;
         }()},
    {"CollectiblePartsChests",
     "ChestID,PartsInChest,DifferentPartsAmount,SuperCashCost,ShownLegendaryChance\n1,10,3,60,100\n2,20,4,150,250\n"},
    {"ChestLootTables", "ChestId,MinRoll,MaxRoll\n1,0,7000\n2,7000,9999\n"},
    {"TutorialChests", "ChestNo,PartId,Amount\n1,2,1\n"},
    {"AdChest", "ChestId,Available,Cooldown\n1,true,14400\n"},
    {"CollectiblePartsLootTables",
     "ChestID,RarityID,MinAmount,MinRoll,MaxRoll\n1,1,0,0,6999\n1,2,0,7000,9499\n1,3,0,9500,9899\n1,4,0,9900,9999\n"
     "2,1,0,0,4999\n2,2,3,5000,8999\n2,3,0,9000,9799\n2,4,0,9800,9999\n"},
    {"VideoChestChance", "VideoNo,ChestChance\n1,5000\n2,4000\n3,3000\n4,2000\n5,1000\n"},
    {"IdleChests", "IdleTime,ChestNumber,ChanceForAdditionalChest\n0,0,1000\n3600,1,2000\n7200,2,3000\n"},
    {"TargetChestParts",
     "TargetChestId,ChestRarity,Area,CommonParts,UniqueCommonParts,RareParts,UniqueRareParts,EpicParts,"
     "UniqueEpicParts,LegendaryParts,UniqueLegendaryParts,SuperCashCost\n" +
         [] {
           std::string rows;
           for (int area = 1; area <= 3; ++area) {
             for (int rarity = 1; rarity <= 4; ++rarity) {
               // Ids run in steps of 10 by rarity and 40 by area: area 1 has 1010 to 1040, area 2
               // has 1050 to 1080, area 3 has 1090 to 1120. Area 3 with rarity 4 gives 1010 + 80 +
               // 30 = 1120, the row that a broken case below changes.
               const int id = 1010 + (area - 1) * 40 + (rarity - 1) * 10;
               rows += std::to_string(id) + "," + std::to_string(rarity) + "," + std::to_string(area) +
                       ",10,2,5,1,2,1,0,0," + std::to_string(100 * rarity) + "\n";
             }
           }
           return rows;
         }()},
    {"TargetChestSchedule",
     [] {
       // Each day from 0 to 6 carries the weights 10, 20, 30 and 40, so a day loses its total only
       // when a case rewrites its rows.
       std::string rows = "Day,Rarity,Weight\n";
       for (int day = 0; day <= 6; ++day) {
         for (int rarity = 1; rarity <= 4; ++rarity) {
           rows += std::to_string(day) + "," + std::to_string(rarity) + "," + std::to_string(10 * rarity) + "\n";
         }
       }
       return rows;
     }()},
};

// Reads the tables, one of them replaced.
TableLoader Loader(std::string_view replaced = {}, std::string replacement = {}) {
  // The lambda keeps its own copies of both strings, because the importers may call it after the
  // arguments of Loader are gone. With the default empty name no table matches, and the plain
  // fixture is served.
  return [replaced = std::string(replaced), replacement](std::string_view name) {
    // A requested name must exist in kTables even when it is not the replaced one, since the
    // result of find is dereferenced unchecked. An importer that reads a new table needs an entry
    // there first.
    return Table(std::string(name) + ".csv", name == replaced ? replacement : kTables.find(name)->second);
  };
}

// All importers and the check across them; the message of the ContentError, or "".
std::string LoadError(std::string_view replaced, const std::string& replacement) {
  // The importers are built in this order and the first ContentError ends the attempt, so a table
  // that breaks two rules reports only the one met first. Exceptions of other types pass through
  // and fail the test.
  try {
    const TableLoader load = Loader(replaced, replacement);
    const CollectibleImporter cards(load);
    const CollectibleChestsImporter chests(load);
    const CollectiblePartsImporter parts(load);
    const CollectibleRewardsImporter rewards(load);
    const CollectibleTargetChestsImporter targets(load);
    // Rules that span tables can only be checked once the importers involved exist, such as a
    // tutorial PartId that has to name a card.
    CheckCollectionTables(cards, chests, parts);
  } catch (const ContentError& error) {
    return error.what();
  }
  return "";
}

// Returns a copy of a fixture table with the first occurrence of a text replaced. The text must be
// long enough to hit the intended row, as an earlier match would be changed instead.
std::string With(std::string_view table, std::string_view from, std::string_view to) {
  std::string text = kTables.find(table)->second;
  const auto at = text.find(from);
  // Without this throw, an edit of the fixture could leave a case with an undamaged table, and its
  // failure would point at the importer instead of the stale text.
  if (at == std::string::npos) throw std::logic_error("no such text in the fixture");
  return text.replace(at, from.size(), to);
}

// The baseline for the broken cases: if the fixture itself failed to load, their errors would say
// nothing about the one change each makes.
TEST(CollectionTables, TheFixtureLoads) {
  EXPECT_EQ(LoadError({}, {}), "");
}

// Each rule of the content check, broken once: the load stops with one line that names the table and the rule.
TEST(CollectionTables, ABrokenTableStopsTheLoadWithOneClearLine) {
  // The replacements are made while this array is built, so a text missing from the fixture throws
  // before the first case runs.
  const struct {
    std::string Table;
    std::string Text;
    std::string Expected;
  } cases[] = {
      {"Collectibles", With("Collectibles", "2,Corridor,2,1,2,3,false", "2,Corridor,2,1,2,3,true"),
       "the area Corridor has 2 cards with IsActivated"},
      {"Collectibles", With("Collectibles", "3,Ground,1,1,1,3,true", "3,Ground,1,1,1,3,false"),
       "the area Ground has 0 cards with IsActivated"},
      {"Collectibles", With("Collectibles", "1,Corridor,", "1,corridor,"), "CollectibleType must be Corridor"},
      {"CollectibleProductionFactors", With("CollectibleProductionFactors", "4,3,4,8,1\n", ""),
       "the card 4 lacks its level 3"},
      {"CollectibleProductionFactors", With("CollectibleProductionFactors", "4,3,4,8,1\n", "4,3,4,8,1\n4,3,5,8,1\n"),
       "Collectible 4 contains duplicate level: 3"},
      {"ChestLootTables", With("ChestLootTables", "2,7000,9999", "2,7100,9999"), "leave a gap or overlap"},
      {"ChestLootTables", With("ChestLootTables", "2,7000,9999", "2,7000,9000"), "the highest MaxRoll must be 9999"},
      {"ChestLootTables", With("ChestLootTables", "2,7000", "3,7000"), "ChestId names no chest"},
      {"CollectiblePartsLootTables", With("CollectiblePartsLootTables", "1,2,0,7000,9499", "1,2,0,7100,9499"),
       "the rolls 7000 to 7099 of the chest 1 find no rarity"},
      {"CollectiblePartsLootTables", With("CollectiblePartsLootTables", "2,4,0,9800,9999\n", ""),
       "the chest 2 needs a row for each of the four rarities"},
      {"IdleChests", With("IdleChests", "0,0,1000\n", ""), "the first IdleTime must be 0"},
      {"TargetChestSchedule", With("TargetChestSchedule", "3,1,10\n3,2,20\n3,3,30\n3,4,40\n", "3,1,0\n3,2,0\n"),
       "the weekday 3 has no weight above 0"},
      {"TargetChestParts", With("TargetChestParts", "1120,4,3", "1120,3,3"), "the chest 1110 has the same rarity"},
      {"TutorialChests", With("TutorialChests", "1,2,1", "1,99,1"), "the PartId 99 names no card"},
      {"CollectiblePartsChests", With("CollectiblePartsChests", "1,10,3,", "1,10,0,"),
       "DifferentPartsAmount must be at least 1"},
      {"CollectiblePartsChests", With("CollectiblePartsChests", "2,20,4", "77,20,4"), "ChestID names no chest type"},
  };
  for (const auto& broken : cases) {
    SCOPED_TRACE(broken.Table + ": " + broken.Expected);
    const std::string error = LoadError(broken.Table, broken.Text);
    EXPECT_THAT(error, HasSubstr(broken.Expected));
    // The loader names each table with the ending .csv, and the message has to carry that name so
    // that a content editor knows which table to open.
    EXPECT_THAT(error, HasSubstr(broken.Table + ".csv"));
    EXPECT_EQ(error.find('\n'), std::string::npos);
  }
}

// A level above the top is an ordinary question and gets -1, while an unknown card or an unmatched
// combination throws.
TEST(CollectionTables, CardsAnswerTheirRowsAndNoRowAboveTheTop) {
  const CollectibleImporter cards(Loader());
  EXPECT_EQ(cards.GetCollectibleIDs(), (std::vector{1, 2, 3, 4}));
  EXPECT_EQ(cards.PartsRequired(1, 3), 8);
  // MaxLevel is 3 in the fixture, so level 4 has no row.
  EXPECT_EQ(cards.PartsRequired(1, 4), -1);
  EXPECT_EQ(cards.ProductionFactor(2, 2), 3);
  EXPECT_EQ(cards.CollectibleType(3), CollectibleType::Ground);
  EXPECT_EQ(cards.SecondaryEffect(2), CollectibleSecondaryEffect::GlobalIncome);
  EXPECT_EQ(cards.GetCollectibleId(CollectibleType::Corridor, CollectibleRarity::Rare, 1), 2);
  // The two failures differ in type: no Epic elevator card exists for the combination, whereas 77
  // is an id missing from the table.
  EXPECT_THROW(cards.GetCollectibleId(CollectibleType::Elevator, CollectibleRarity::Epic, 1), InvalidOperationError);
  EXPECT_THROW(cards.MaxLevel(77), KeyNotFoundError);
}

TEST(CollectionTables, IdleTimeReachesOnlyTheRowsStrictlyBelowItAndAWeekAtMost) {
  const CollectibleRewardsImporter rewards(Loader());
  // At exactly 3600 seconds the row of 3600 is not yet reached, so the row of 0 still answers with
  // 0 chests and chance 1000. One second more gives 1 chest and 2000. At 0 seconds no row lies
  // below, and both answers are 0.
  const struct {
    std::int64_t Seconds;
    int Chests;
    int Chance;
  } cases[] = {{0, 0, 0}, {1, 0, 1000}, {3600, 0, 1000}, {3601, 1, 2000}, {7201, 2, 3000}, {8 * 86400, 2, 3000}};
  for (const auto& away : cases) {
    SCOPED_TRACE(away.Seconds);
    EXPECT_EQ(rewards.IdleChestsGuaranteed(away.Seconds), away.Chests);
    EXPECT_EQ(rewards.AdditionalIdleChestChance(away.Seconds), away.Chance);
  }
  EXPECT_EQ(rewards.VideoRewardChance(1), 5000);
  // The table ends at video 5, and later videos keep the chance of that last row.
  EXPECT_EQ(rewards.VideoRewardChance(9), 1000);
}

TEST(CollectionTables, ChestLookupsAndTheProxyOverBothTables) {
  const CollectibleChestsImporter chests(Loader());
  const CollectibleTargetChestsImporter targets(Loader());
  const ChestDataProxy proxy(chests, targets);
  // Both ends of a range count, and a border roll goes to the first row.
  EXPECT_EQ(chests.GetChestId(0), 1);
  EXPECT_EQ(chests.GetChestId(7000), 1);
  EXPECT_EQ(chests.GetChestId(7001), 2);
  // A roll above the highest MaxRoll gives 0 instead of throwing, so callers have to stay within
  // the table's range.
  EXPECT_EQ(chests.GetChestId(10000), 0);
  EXPECT_EQ(proxy.GetSuperCashCost(ChestType::Normal), 60);
  // The proxy takes regular chests from one table and target chests from the other: 60 is the
  // SuperCashCost of chest 1, and 300 is 100 times the rarity 3. The Tutorial chest has a price in
  // neither, hence the throw.
  EXPECT_EQ(proxy.GetSuperCashCost(ChestType::GroundEpicTargetChest), 300);
  EXPECT_THROW(proxy.GetSuperCashCost(ChestType::Tutorial), InvalidOperationError);
  EXPECT_TRUE(proxy.IsAdAvailableFor(ChestType::Normal));
  // AdChest lists chest 1 alone. A chest without a row counts as having no ad, and a target chest
  // answers false and a cool-down of 0 without an error.
  EXPECT_FALSE(proxy.IsAdAvailableFor(ChestType::Rare));
  EXPECT_FALSE(proxy.IsAdAvailableFor(ChestType::ElevatorRareTargetChest));
  EXPECT_EQ(proxy.AdCooldownFor(ChestType::ElevatorRareTargetChest), 0);
  EXPECT_EQ(targets.GetChestType(CollectibleRarity::Epic, CollectibleType::Ground), ChestType::GroundEpicTargetChest);
  // This is the RareParts column, 5, and not UniqueRareParts, which is 1.
  EXPECT_EQ(targets.GetCollectibles(ChestType::CorridorRareTargetChest, CollectibleRarity::Rare), 5);
}

TEST(CollectionIdentity, NamesRaritiesHashesAndTexts) {
  const CollectibleIdentifier one{CollectibleType::Corridor, CollectibleRarity::Rare, 2};
  const CollectibleIdentifier same{CollectibleType::Corridor, CollectibleRarity::Rare, 2};
  EXPECT_EQ(one, same);
  EXPECT_EQ(one.HashCode(), same.HashCode());
  // Pins the exact mixing order, starting from the area: 1 * 397 = 397, xor 2 is 399, times 397 is
  // 158403, and xor 2 gives 158401.
  EXPECT_EQ(one.HashCode(), 2 ^ ((2 ^ (1 * 397)) * 397));
  EXPECT_NE(one, (CollectibleIdentifier{CollectibleType::Ground, CollectibleRarity::Rare, 2}));
  EXPECT_EQ(one.ToString(), "Type: Corridor Rarity: Rare Variant: 2");
  // The parts of this text run together without separators, and the test holds that exact form.
  EXPECT_EQ((CollectibleGain{{CollectibleType::Corridor, CollectibleRarity::Rare, 1}, 3}).ToString(),
            "Rarity: RareType: CorridorAmount: 3");
  EXPECT_EQ(ToRarity(ChestType::ElevatorEpicTargetChest), CollectibleRarity::Epic);
  EXPECT_EQ(ToRarity(ChestType::Tutorial), CollectibleRarity::Common);
  EXPECT_EQ(ToRarity(ChestType::GroundCommonTargetChest), CollectibleRarity::Common);
  // Target chests take their name from the area whatever their rarity, while a regular chest is
  // named by its rarity.
  EXPECT_EQ(std::string(ChestTypeNameTerm(ChestType::CorridorLegendaryTargetChest)), "MineshaftChest");
  EXPECT_EQ(std::string(ChestTypeNameTerm(ChestType::GroundCommonTargetChest)), "WarehouseChest");
  EXPECT_EQ(std::string(ChestTypeNameTerm(ChestType::Normal)), "ChestTypeCommon");
  EXPECT_THROW(ToRarity(static_cast<ChestType>(77)), ArgumentOutOfRangeError);
  // Rare is a valid chest type, unlike 77 above, but it has no rewarded video to convert to.
  EXPECT_THROW(ToRewardedVideoType(ChestType::Rare), ArgumentOutOfRangeError);
}

}  // namespace
}  // namespace lw
