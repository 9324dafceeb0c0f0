/*
 * Checks how the importer turns content tables into answers about super managers. The first tests
 * hand it a loader that serves small CSV texts by table name, and can swap one of them for a
 * broken one. Those tables are read and checked during construction, so a duplicate key already
 * throws there, while a missing row throws when it is asked for. The last test works on the
 * shipped tables instead and calls Initialize before its first question.
 */
#include "features/mainland/super_managers/super_manager_importer.h"

#include <gtest/gtest.h>

#include <map>
#include <string>

#include "engine/core/errors.h"
#include "engine/tables/table.h"

namespace lw {
namespace {

// Two super managers: 1 levels to 30 with milestones 10, 20 and 30; 2 has no passives.
const std::map<std::string, std::string, std::less<>> kTables = {
    {"SuperManagers",
     "SuperManagerId,NameKey,Gender,AreaId,Duration,Cooldown,CanBeBoughtWithGems,IsRentable,IsImpossibleIslandReward,"
     "SuperManagerRarity,Passive1,Passive2,Passive3,MaxLevel,MaxPromotions\n"
     "1,One,1,1,60,900,true,false,false,2,0,0,0,30,3\n"
     "2,Two,0,3,30,600,false,true,false,1,0,0,0,5,0\n"},
    {"SuperManagersActivesToLevels", "ActiveToLevelsId,SuperManagerId,Level,ActiveStrength\n1,1,1,2\n2,1,2,2.5\n"},
    {"SuperManagersLevelsToPromotions",
     "SuperManagerIdToPassiveId,SuperManagerId,Level,Rarity,Promotion,PromotionCost,UnlocksPassive,PassiveId\n"
     "1,1,10,2,1,20,true,3\n2,1,20,2,2,40,false,0\n3,1,30,2,3,80,true,1001\n"},
    {"SuperManagerPassiveToPromotion",
     "PassiveStrenghToPromotionsId,PassiveId,Promotion,CommonPassiveStrenght,RarePassiveStrenght,EpicPassiveStrenght,"
     "LegendaryPassiveStrength,HiddenIdlMultCommon,HiddenIdlMultRare,HiddenIdlMultEpic,HiddenIdlMultLegendary\n"
     "1,3,1,1.1,1.2,1.3,1.4,1,1.5,1,1\n2,3,2,1.1,1.3,1.3,1.4,1,1.5,1,1\n3,3,3,1.1,1.4,1.3,1.4,1,1.5,1,1\n"
     "4,1001,3,1.1,1.4,1.3,1.4,1,1.2,1,1\n"},
    {"SuperManagerUnlockCosts", "SuperManagerCount,UnlockCost\n1,50\n2,70\n"},
    {"SuperManagerUpgradeCosts",
     "SuperManagerLevel,CommonUpgradeCost,RareUpgradeCost,EpicUpgradeCost,LegendaryUpgradeCost\n1,5,6,8,9\n"},
    {"SuperManagerRerollCosts", "RerollCount,SuperCashPrice\n1,20\n2,40\n3,80\n"},
    {"HireRoll", "RarityId,MinRoll,MaxRoll\n1,1,60\n2,61,90\n"},
    {"SeededRolls", "RollNumber,Seeded,SuperManagerId,Rarity\n1,true,1,0\n2,false,0,2\n"},
};

// Builds an importer from kTables with one table's text swapped. A further table that the importer
// is made to read needs an entry in kTables first, because the lookup takes for granted that the
// name is found.
SuperManagerImporter Import(std::string_view replaced = {}, std::string replacement = {}) {
  return SuperManagerImporter([&](std::string_view name) {
    const std::string text = name == replaced ? replacement : kTables.find(name)->second;
    return Table(std::string(name) + ".csv", text);
  });
}

TEST(SuperManagerImporter, AnswersFromItsTables) {
  const SuperManagerImporter data = Import();
  EXPECT_EQ(data.GetSuperManagerIds(), (std::vector{1, 2}));
  EXPECT_EQ(data.GetSuperManagersPurchasableWithGems(), std::vector{1});
  EXPECT_EQ(data.GetArea(2), ManagerArea::Elevator);
  EXPECT_TRUE(data.IsRentable(2));
  EXPECT_EQ(data.GetActiveStrength(1, 2), 2.5);
  // The three Passive columns of super manager 1 are 0, so its passives come from the promotion
  // rows that unlock one: ids 3 and 1001. The row of promotion 2 unlocks none and adds nothing.
  EXPECT_EQ(data.GetPassives(1),
            (std::vector{SuperManagerPassiveType::MiningSpeedBoost, SuperManagerPassiveType::IdleCashBoost}));
  EXPECT_EQ(data.GetPassiveUnlockPromotions(1), (std::vector{1, 3}));
  EXPECT_EQ(data.GetPromotionLevels(1), (std::vector{10, 20, 30}));
  // Passive 3 at promotion 2, read from the rare column.
  EXPECT_EQ(data.GetPassiveStrength(SuperManagerPassiveType::MiningSpeedBoost, SuperManagerRarity::Rare, 2), 1.3);
  // Both ends of the range count: 60 - 1 + 1.
  EXPECT_EQ(data.GetRollWeightOfRarity(SuperManagerRarity::Common), 60);
  EXPECT_EQ(data.GetMaxRerollCount(), 3);
  EXPECT_EQ(data.GetRerollSuperCashCost(1), 20);
  // Roll 2 is not seeded, yet the rarity in its row can still be asked.
  EXPECT_EQ(data.SeededSuperManagerRarityOfRoll(2), SuperManagerRarity::Rare);
  // Strengths are listed for levels 1 and 2 alone. A level without a row throws and is not filled
  // in from its neighbours.
  EXPECT_THROW(data.GetActiveStrength(1, 3), KeyNotFoundError);
  EXPECT_THROW(data.GetArea(3), KeyNotFoundError);
}

TEST(SuperManagerImporter, CountsLevelsAndPromotionsFromTheMilestones) {
  const SuperManagerImporter data = Import();
  const auto mining = SuperManagerPassiveType::MiningSpeedBoost;
  // The promotion is the number of milestones reached, so level 19 has passed just the one at 10.
  // A passive is at level 1 on the milestone that unlocks it and gains one per level: 19 - 10 + 1
  // = 10 and 30 - 10 + 1 = 21. Before the milestone it is 0.
  for (const auto& [level, promotion, passiveLevel] : {std::tuple{9, 0, 0}, {10, 1, 1}, {19, 1, 10}, {30, 3, 21}}) {
    EXPECT_EQ(data.GetPromotionForLevel(1, level), promotion) << level;
    EXPECT_EQ(data.GetPassiveLevel(1, level, mining), passiveLevel) << level;
  }
  EXPECT_EQ(data.GetLevelMilestoneForPromotion(1, 2), 20);
  EXPECT_EQ(data.GetPromotionLevelOfPassiveUnlock(1, SuperManagerPassiveType::IdleCashBoost), 3);
  EXPECT_THROW(data.GetPromotionCost(1, 4), KeyNotFoundError);
}

TEST(SuperManagerImporter, TheHiddenIdleBonusAddsTheUnlockedPassivesAndIsNeverBelowOne) {
  const SuperManagerImporter data = Import();
  EXPECT_EQ(data.GetHiddenPassiveEffectBonus(1, 0), 1);
  EXPECT_DOUBLE_EQ(data.GetHiddenPassiveEffectBonus(1, 2), 1.5);
  EXPECT_DOUBLE_EQ(data.GetHiddenPassiveEffectBonus(1, 3), 1.7);
  EXPECT_EQ(data.GetHiddenPassiveEffectBonus(2, 0), 1);
}

TEST(SuperManagerImporter, RefusesDuplicateKeysAndUnknownRarities) {
  // The two roll ranges do not overlap; the repeated RarityId alone is refused.
  EXPECT_THROW(Import("HireRoll", "RarityId,MinRoll,MaxRoll\n1,1,60\n1,61,90\n"), ContentError);
  EXPECT_THROW(Import("SuperManagerUnlockCosts", "SuperManagerCount,UnlockCost\n1,50\n1,70\n"), ContentError);
  const SuperManagerImporter data = Import();
  try {
    // Level 1 has a row, so it is the rarity that fails. The catch is written out because the
    // message is compared too, and FAIL covers a call that throws nothing.
    data.GetSuperManagerUpgradeCostForRarity(1, static_cast<SuperManagerRarity>(5));
    FAIL();
  } catch (const ArgumentOutOfRangeError& error) {
    EXPECT_STREQ(error.what(), "Error! No data for SuperManagerRarity: 5");
  }
}

// The shipped tables hold every row that levelling and promoting a super manager asks for, up to its last step.
TEST(SuperManagerContent, EveryManagerCanBeLevelledAndPromotedToItsEnd) {
  SuperManagerImporter data;
  data.Initialize();
  // With no ids the loop below would check nothing and still pass.
  ASSERT_FALSE(data.GetSuperManagerIds().empty());
  for (int id : data.GetSuperManagerIds()) {
    SCOPED_TRACE(id);
    const int maxLevel = data.GetMaxLevel(id);
    const std::vector<int> milestones = data.GetPromotionLevels(id);
    ASSERT_EQ(static_cast<int>(milestones.size()), data.GetMaxPromotions(id));
    EXPECT_EQ(milestones.back(), maxLevel);
    for (int level = 1; level <= maxLevel; ++level) {
      // The value is not compared: a missing row throws, and that fails the test.
      data.GetActiveStrength(id, level);
      // A cost belongs to the level being left, so the highest level needs none. With a maximum of
      // 30, levels 1 to 29 are asked.
      if (level < maxLevel) data.GetSuperManagerUpgradeCostForRarity(level, data.GetRarity(id));
    }
    for (int promotion = 1; promotion <= data.GetMaxPromotions(id); ++promotion) {
      data.GetPromotionCost(id, promotion);
      for (SuperManagerPassiveType passive : data.GetPassives(id)) {
        // A passive needs strengths from its unlocking promotion onwards, so earlier promotions
        // are not asked.
        if (data.GetPromotionLevelOfPassiveUnlock(id, passive) <= promotion) {
          data.GetPassiveStrength(passive, data.GetRarity(id), promotion);
        }
      }
    }
    data.GetHiddenPassiveEffectBonus(id, data.GetMaxPromotions(id));
  }
  for (int n = 1; n <= data.GetMaxRerollCount(); ++n) data.GetRerollSuperCashCost(n);
  // A rarity of weight 0 would be listed without having a share in the roll.
  for (SuperManagerRarity rarity : data.AllSuperManagerRarities()) EXPECT_GT(data.GetRollWeightOfRarity(rarity), 0);
}

}  // namespace
}  // namespace lw
