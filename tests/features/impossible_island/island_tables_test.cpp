/*
 * Feeds small CSV texts to the importers of the island's tables and checks how they settle
 * repeated rows, unknown keys and bad content. TablesOf turns a map of table names and texts into
 * the loader an importer takes, so a test depends on the rows it writes itself. The rewards
 * importer also takes the medal times, which therefore have to be built first.
 */
#include <gtest/gtest.h>

#include <limits>
#include <map>
#include <string>

#include "engine/core/errors.h"
#include "features/impossible_island/island_tables.h"

namespace lw {
namespace {

// Tables by name, as the test writes them.
IslandTableLoader TablesOf(std::map<std::string, std::string> tables) {
  // The loader owns the map and can be called repeatedly. An importer that asks for a table the
  // test did not write gets std::out_of_range from at().
  return [tables = std::move(tables)](std::string_view name) {
    return Table(std::string(name) + ".csv", tables.at(std::string(name)));
  };
}

TEST(ImpossibleIslandTables, FirstMedalTimeAndLastPriceCount) {
  // Repeated rows are settled in opposite ways: mine 3001 keeps its first row, 60 and 120, while
  // the price comes from the last row, 250.
  const auto load = TablesOf({{"MedalTimes", "MineID,SecondsForTier1,SecondsForTier2\n3001,60,120\n3001,5,6\n"},
                              {"UnlockCost", "CashType,CashAmount\n1,100\n0,250\n"}});
  const MedalTimesImporter times(load);
  EXPECT_EQ(times.SecondsForTier1(3001), 60);
  EXPECT_EQ(times.SecondsForTier2(3001), 120);
  EXPECT_THROW(times.SecondsForTier1(3002), KeyNotFoundError);

  const ImpossibleIslandUnlockCostsImporter price(load);
  EXPECT_EQ(price.CashType(), CashType::Regular);
  EXPECT_EQ(price.Amount(), 250);
}

TEST(ImpossibleIslandTables, GatesKeepRowOrderAndTheLastReward) {
  // Gate 2 stands before gate 1 and has rewards 7 and then 9, so sorting the ids or keeping the
  // first reward would fail below.
  const ImpossibleGatesImporter gates(TablesOf({{"GateUnlock", "GateId,MedalCost,Enabled\n2,6,1\n1,0,0\n"},
                                                {"GateReward", "GateId,ItemId,Amount\n2,7,1\n2,9,1\n1,4,1\n"}}));
  EXPECT_EQ(gates.ImpossibleGateIds(), (std::vector<int>{2, 1}));
  EXPECT_EQ(gates.GetMedalCostToUnlock(2), 6);
  EXPECT_TRUE(gates.IsGateEnabled(2));
  EXPECT_FALSE(gates.IsGateEnabled(1));
  EXPECT_EQ(gates.GetGateReward(2).RewardItemId, 9);
  EXPECT_THROW(gates.GetGateReward(3), KeyNotFoundError);

  EXPECT_THROW(ImpossibleGatesImporter(TablesOf({{"GateUnlock", "GateId,MedalCost,Enabled\n1,0,1\n1,3,1\n"},
                                                 {"GateReward", "GateId,ItemId,Amount\n"}})),
               ContentError);
}

TEST(ImpossibleIslandTables, RewardsByTier) {
  const auto load = TablesOf({{"MedalTimes", "MineID,SecondsForTier1,SecondsForTier2\n3001,60,120\n3002,70,140\n"},
                              {"ImpossibleMineRewards",
                               "MineID,TierID,ItemID,Amount\n3001,1,500,1\n3001,1,501,2\n3001,1,500,3\n3001,3,502,1\n"
                               "3002,2,503,1\n3001,2,504,1\n3002,1,505,1\n"}});
  const MedalTimesImporter times(load);
  const ImpossibleMinesRewardImporter rewards(times, load);

  // A repeated item takes its last amount and is not summed: 500 comes with 1 and later 3, which
  // gives 3 and not 4.
  const ImpossibleRewardData best = rewards.GetRewardsForTier(3001, 1);
  EXPECT_EQ(best.AmountOfMedals, 3);
  EXPECT_EQ(best.RewardAmountsById, (std::vector<std::pair<int, int>>{{500, 3}, {501, 2}}));
  EXPECT_EQ(rewards.GetRewardsForTier(3002, 2).AmountOfMedals, 2);
  const ImpossibleRewardData third = rewards.GetRewardsForTier(3001, 3);
  EXPECT_EQ(third.AmountOfMedals, 1);
  EXPECT_TRUE(third.RewardAmountsById.empty());

  EXPECT_EQ(rewards.GetTimeLimitForTier(3002, 2), 140);
  // The third tier has no limit, written as the largest value so that a plain comparison with a
  // time still works.
  EXPECT_EQ(rewards.GetTimeLimitForTier(3002, 3), std::numeric_limits<std::int64_t>::max());

  EXPECT_EQ(rewards.GetMineIdForReward(505), 3002);
  EXPECT_EQ(rewards.GetTierForReward(504), 2);
  // Item 502 stands only in a tier 3 row of mine 3001, and its mine reads 0.
  EXPECT_EQ(rewards.GetMineIdForReward(502), 0);
  EXPECT_EQ(rewards.GetTierForReward(502), 3);
}

}  // namespace
}  // namespace lw
