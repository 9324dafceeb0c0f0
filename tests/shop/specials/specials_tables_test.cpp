/*
 * Feeds small CSV tables to the importers of mystery rewards and daily deals, then checks their
 * answers and what they refuse. Mystery() and Deals() build an importer from text, both against
 * the one item table of Items(). Unusable rows make the construction itself throw ContentError, so
 * no importer comes into being from them.
 */
#include "shop/specials/specials_tables.h"

#include <gtest/gtest.h>

#include "engine/core/errors.h"
#include "engine/tables/table.h"
#include "items/item_table.h"

namespace lw {
namespace {

// Boosts 1, 2 and 3, instant cash 100, and the mystery reward 1001.
const ItemShopImporter& Items() {
  // Built on the first call and kept until the program ends, so the reference stays valid for the
  // importers made with it.
  static const ItemShopImporter items(Table(
      "Items.csv",
      "id,Type,SuperCashCost,ActiveTimeSeconds,CompleteIncomeIncreaseFactor,InstantCashTime,CanBeBoughtInItemShop,"
      "CanBeBoughtInIapShop,IsDaily,SuperCashAmount,SkillPointAmount,SkillPathID\n"
      "1,1,20,1800,2,0,false,true,false,0,0,0\n"
      "2,1,60,3600,3,0,false,true,false,0,0,0\n"
      "3,1,90,3600,5,0,false,true,false,0,0,0\n"
      "100,2,40,0,0,3600,true,false,false,0,0,0\n"
      "1001,13,150,0,0,0,true,false,false,0,0,0\n"));
  return items;
}

// The pity is reached at 5 rolls for the lower limit and 30 for the upper one, and the counts
// start at 2 and 7.
const std::string Configuration =
    "ItemId,SuperCashCost,IsTutorial,PityMinRolls,PityMaxRolls,StartingPityMin,StartingPityMax\n"
    "1001,150,false,5,30,2,7\n";
const std::string RewardColumns = "MysteryID,RarityID,ItemID,Amount,ItemType,Weight,Chance\n";
// No reward has rarity 3, so the tests can tell the next lower rarity from the next one in use.
// RewardColumns must stay defined above this, as globals of one file are initialized in order.
const std::string Rewards = RewardColumns +
                            "1001,1,1,1,1,60,0.6\n"
                            "1001,2,2,1,1,30,0.3\n"
                            "1001,4,3,1,1,10,0.1\n";

MysteryRewardImporter Mystery(const std::string& configuration, const std::string& rewards) {
  return MysteryRewardImporter(Table("MysteryRewardConfiguration.csv", configuration),
                               Table("MysteryRewardTables.csv", rewards), Items());
}

TEST(MysteryRewardTables, AnswerByRarityAndRaiseTheLowestRarityAfterARunWithoutLuck) {
  const MysteryRewardImporter data = Mystery(Configuration, Rewards);
  EXPECT_EQ(data.MysteryIds(), std::vector<int>{1001});
  EXPECT_EQ(data.GetCost(1001), 150);
  EXPECT_EQ(data.GetMaxRarity(1001), 4);
  EXPECT_EQ(data.GetSecondHighestRarity(1001), 3) << "whether or not a reward has it";
  // Both ends of the rarity range count: 2 to 4 gives items 2 and 3 with their weights. With true
  // as the last argument, the values are the rarities instead.
  EXPECT_EQ(data.GetPossibleRewardsWeights(1001, 2, 4, false), (OrderedMap<int, int>{{2, 30}, {3, 10}}));
  EXPECT_EQ(data.GetPossibleRewardsWeights(1001, 1, 4, true), (OrderedMap<int, int>{{1, 1}, {2, 2}, {3, 4}}));
  EXPECT_EQ(data.GetStartingRoll(1001, true), 2);
  EXPECT_EQ(data.GetStartingRoll(1001, false), 7);
  struct Case {
    int Low, High, MinRarity;
  };
  // With limits of 5 and 30, {4, 29} is one short of both and leaves rarity 1. A low count of 5
  // raises it to 3, a high count of 30 to 4, and in {9, 31}, where both are reached, the high one
  // decides.
  for (const Case& pity : {Case{0, 0, 1}, Case{4, 29, 1}, Case{5, 0, 3}, Case{0, 30, 4}, Case{9, 31, 4}})
    EXPECT_EQ(data.GetMinRarity(1001, pity.Low, pity.High), pity.MinRarity) << pity.Low << " " << pity.High;
  EXPECT_THROW(data.GetCost(1002), ContentError);
  // Item 100 exists in the item table but is no reward of 1001.
  EXPECT_THROW(data.GetRarity(100, 1001), ContentError);
}

TEST(MysteryRewardTables, RefuseWhatCouldNotBeDrawnOrShown) {
  const std::string unusable[][2] = {
      {Configuration + "1001,150,false,5,30,0,0\n", Rewards},  // two rows for one reward
      {Configuration + "100,150,false,5,30,0,0\n", Rewards},   // instant cash is no mystery reward
      {Configuration, Rewards + "1002,1,1,1,1,10,0.1\n"},      // a reward of no mystery reward
      {Configuration, Rewards + "1001,5,2,1,1,10,0.1\n"},      // a rarity above Legendary
      {Configuration, RewardColumns + "1001,1,1,1,1,60,0.6\n1001,1,100,1,1,30,0.3\n"},  // instant cash as a reward
      {Configuration, Rewards + "1001,3,1,1,1,10,0.1\n"},                               // one reward twice
      {Configuration, RewardColumns + "1001,1,1,1,1,60,0.6\n1001,3,2,1,1,0,0\n"},       // nothing to draw at the top
      {Configuration, RewardColumns},                                                   // no rewards at all
  };
  for (const auto& [configuration, rewards] : unusable)
    EXPECT_THROW(Mystery(configuration, rewards), ContentError) << configuration << rewards;
}

DailyDealImporter Deals(const std::string& rows) {
  std::string table = "Day,ItemID,Slot1,Slot2,Slot3\n";
  // Items 1 and 2 on all seven days give each slot something to draw: slot 1 from item 1, slot 2
  // from item 2, slot 3 from both. A test's extra row is then the only thing that can be wrong.
  for (int day = 0; day <= 6; ++day) table += std::to_string(day) + ",1,5,0,1\n" + std::to_string(day) + ",2,0,4,1\n";
  return DailyDealImporter(Table("DailyDealsLootTable.csv", table + rows), Items());
}

TEST(DailyDealsLootTable, GivesEachSlotsWeightsAndRefusesASlotWithoutOne) {
  const DailyDealImporter table = Deals("1,3,0,0,9\n");
  EXPECT_EQ(table.GetPossibleRewardsWeights(3, 1), (OrderedMap<int, int>{{1, 1}, {2, 1}, {3, 9}}));
  // Day 12 wraps round to weekday 5. Item 2 stays in the answer with its weight of 0 and is not
  // dropped.
  EXPECT_EQ(table.GetPossibleRewardsWeights(1, 12), (OrderedMap<int, int>{{1, 5}, {2, 0}})) << "Saturday";
  EXPECT_THROW(table.GetPossibleRewardsWeights(4, 1), ArgumentOutOfRangeError);

  // The third row repeats item 1 on day 1, which Deals() has already written.
  for (const char* bad : {"1,100,1,1,1\n",  // instant cash
                          "1,3,-1,0,0\n",   // a negative weight
                          "1,1,1,0,0\n",    // an item twice on one day
                          "7,3,1,1,1\n"})   // no such weekday
    EXPECT_THROW(Deals(bad), ContentError) << bad;
  // A weekday whose second slot has nothing to draw.
  EXPECT_THROW(
      DailyDealImporter(Table("DailyDealsLootTable.csv", "Day,ItemID,Slot1,Slot2,Slot3\n0,1,1,0,1\n"), Items()),
      ContentError);
}

}  // namespace
}  // namespace lw
