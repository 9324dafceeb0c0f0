/*
 * Checks how the mainland tables become ordered mines, blocks, prices and gem rewards. Most tests
 * feed the importer small tables written in the code, whose rows are out of order or absent on
 * purpose, and compare its answers with values that can be worked out by hand. The last test loads
 * the shipped tables instead and asks for the price, rewards and block reward of the mines listed
 * there, so that a gap in the content shows up as a failure.
 */
#include "features/mainland/super_mines/mainland_importer.h"

#include <gtest/gtest.h>

#include <fmt/core.h>
#include <map>

#include <string>

#include "engine/core/errors.h"
#include "engine/tables/table.h"

namespace lw {
namespace {

// Block 1 lists its mines out of id order; 16 mines in all, so that the 16th opens a new block position.
std::string Difficulties() {
  std::string rows = "SuperMineId,Difficulty,TimeDifficulty,DifficultyId,BlockId\n";
  rows += "3,1.5,1,1,1\n1,1,1,0,1\n2,1,1,0,1\n";
  // Mines 4 to 14 are easy and 15 and 16 are hard, so block 2 has no medium mine, just as block 1
  // has no hard one.
  for (int id = 4; id <= 16; ++id) rows += fmt::format("{},1,1,{},{}\n", id, id > 14 ? 2 : 0, 2);
  return rows;
}

MainlandImporter Import(std::string blockName = "Coast") {
  const std::map<std::string, std::string, std::less<>> tables = {
      {"SuperMineRewards",
       "MineIdToReward,MineId,TierId,GreenGems,BlueGems,RedGems,MinShaft,MinShaftLevel,TotalLevelRequired\n"
       "1,3,1,10,5,0,1,1,1\n2,3,2,20,5,0,1,1,1\n3,15,1,10,10,7,1,1,1\n"},
      {"SuperMineUnlockCosts", "SuperMineId,UnlockCost,CashType\n1,0,20000\n2,0,20000\n3,100,20000\n"},
      {"SuperMineDifficulties", Difficulties()},
      {"SuperMineBlockConfig",
       fmt::format("BlockId,BlockNameId,ItemID,ItemType,Amount\n1,{},3001,3,1\n2,River,3002,3,2\n", blockName)},
  };
  // The lambda refers to the local tables, so the importer can call it only until Import returns.
  // The second argument is the price of the mainland itself.
  return MainlandImporter([&](std::string_view name) { return Table(std::string(name), tables.find(name)->second); },
                          250000);
}

TEST(MainlandImporter, OrdersByBlockDifficultyAndIdButKeepsTheBlocksInTableOrder) {
  const MainlandImporter data = Import();
  EXPECT_EQ(std::vector(data.OrderedSuperMinesIds().begin(), data.OrderedSuperMinesIds().begin() + 4),
            (std::vector{1, 2, 3, 4}));
  // The block keeps the row order 3, 1, 2, so its first mine is 3 and its last is 2, while the
  // ordered list puts 3 after the two easy mines.
  EXPECT_EQ(data.MainlandMineIdsOfBlock(1).front(), 3);
  EXPECT_TRUE(data.IsLastMainlandMineInBlock(2));
  EXPECT_EQ(data.GetLastMainlandLevelInBlock(1), 2);
  EXPECT_EQ(data.GetMainlandLevel(1), 1);
  EXPECT_EQ(data.GetMainlandLevel(data.GetLastSuperMineId()), 16);
  // Positions count in steps of 15: the 16th mine has index 15 and starts again at 0.
  EXPECT_EQ(data.GetPositionWithinBlock(data.OrderedSuperMinesIds()[15]), 0);
  EXPECT_EQ(data.GetPositionWithinBlock(99), -1);
  // The order counts within a difficulty: mine 2 is the second easy one, mine 3 the first medium
  // one.
  EXPECT_EQ(data.GetMineOrder(2), 1);
  EXPECT_EQ(data.GetMineOrder(3), 0);
  // An unknown id leads to the first mine, while the last mine has no next one and throws.
  EXPECT_EQ(data.GetNextSuperMineId(99), 1);
  EXPECT_THROW(data.GetNextSuperMineId(data.GetLastSuperMineId()), ArgumentOutOfRangeError);
  EXPECT_THROW(data.GetFirstMineOfDifficulty(MainlandDifficulty::Hard, 1), InvalidOperationError);
  EXPECT_EQ(data.GetMainlandUnlockCost(), 250000);
}

TEST(MainlandImporter, CountsTheGemsOfTheBestMineReachedForEachKind) {
  const MainlandImporter data = Import();
  // The tiers of a mine are added up: 10 + 20 green gems. Mine 7 has no reward rows and counts as
  // 0.
  EXPECT_EQ(data.GetTotalGreenGemsForMine(3), 30);
  EXPECT_EQ(data.GetTotalFireGemsForMine(3), 0);
  EXPECT_EQ(data.GetTotalFireGemsForMine(7), 0);
  EXPECT_EQ(data.GetRewardEntries(3)[0].MaxRewardTier, 2);
  // Mine 3 pays 5 + 5 blue gems, and the last argument doubles them to 20.
  EXPECT_EQ(data.GetGemsFromBestUnlockedMine(GemType::IceGem, 3, 2), 20);
  EXPECT_EQ(data.GetGemsFromBestUnlockedMine(GemType::FireGem, 14, 1), 0);
  EXPECT_EQ(data.GetGemsFromBestUnlockedMine(GemType::FireGem, 15, 1), 7);
  // The easy mines of both blocks have no reward rows here, yet the answers differ, so the types
  // shown do not come from those rows.
  EXPECT_EQ(data.GetDisplayedGemTypes(MainlandDifficulty::Easy, 1), std::vector{GemType::RegularGem});
  EXPECT_EQ(data.GetDisplayedGemTypes(MainlandDifficulty::Easy, 2).size(), 3u);
  EXPECT_EQ(data.GetBlockUnlockCurrencies(1), std::vector{CashType::RegularShards});
}

TEST(MainlandImporter, ABlockNameMustBeOneOfTheBlockTypes) {
  EXPECT_EQ(Import().GetBlockNameByMineId(16), MainlandBlockType::River);
  EXPECT_THROW(Import("coast").GetBlockName(1), ArgumentError);
}

TEST(MainlandContent, TheShippedTablesDescribeEveryMainlandMine) {
  MainlandImporter data;
  data.Initialize();
  ASSERT_FALSE(data.OrderedSuperMinesIds().empty());
  for (int id : data.OrderedSuperMinesIds()) {
    // The result is dropped on purpose: the call is there to throw if the mine has no price, as
    // the block reward call below is for its block.
    data.GetUnlockCost(id);
    EXPECT_FALSE(data.GetRewardEntries(id).empty());
    data.GetBlockCompletionReward(data.GetBlockId(id));
  }
  EXPECT_GT(data.GetMainlandUnlockCost(), 0);
  const BuyMissingGemsImporter gems;
  EXPECT_LT(gems.MinGemSuperCashCostLimit(), gems.MaxGemSuperCashCostLimit());
}

}  // namespace
}  // namespace lw
