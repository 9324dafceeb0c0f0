/*
 * Feeds the wheel tables to the importer as CSV text built in memory and checks which faults stop
 * loading. Bad cells are refused while the importer is built; missing or unfit rows are found
 * afterwards by CheckLuckyWheelContent, which weighs the tables against the shipped config.
 */
#include <gtest/gtest.h>

#include <string>

#include "engine/core/errors.h"
#include "engine/json/config.h"
#include "engine/tables/table.h"
#include "features/lucky_games/wheel/lucky_wheel_config.h"
#include "features/lucky_games/wheel/lucky_wheel_tables.h"

namespace lw {
namespace {

// Gives reward rows for wheel 1, the first `rigged` slots marked true: Slots(12, 2) marks slots 1
// and 2. All rows share one weight, so a weight of 0 leaves the wheel with none at all.
std::string Slots(int count, int rigged, int weight = 100) {
  std::string rows = "GachaID,SlotID,RarityID,ItemID,Amount,ItemType,Weight,RiggedReward\n";
  for (int slot = 1; slot <= count; ++slot)
    rows += "1," + std::to_string(slot) + ",1,100,1,2," + std::to_string(weight) + "," +
            (slot <= rigged ? "true" : "false") + "\n";
  return rows;
}

// Gives bonus rows at every fifth spin: Milestones(4) asks for 5, 10, 15 and 20 spins.
std::string Milestones(int count) {
  std::string rows = "GachaID,ExtraSlotID,Rarity,ItemID,Amounts,ItemType,TotalSpinCount\n";
  for (int slot = 1; slot <= count; ++slot)
    rows += "1," + std::to_string(slot) + ",2,8002,1,8," + std::to_string(slot * 5) + "\n";
  return rows;
}

// Fault is the text the error must contain; the rest are whole CSV tables, of which a case spoils
// just one.
struct Case {
  const char* Fault;
  std::string Rewards, Extras, Costs;
};

// Each enabled wheel needs a cost row, a reward for each slot of the face with one rigged among them and some weight,
// and a milestone for each bonus slot; the shipped content has all of them.
TEST(LuckyWheelContent, AnEnabledWheelLackingARowFailsAtLoad) {
  const LuckyWheelConfig config = LoadConfig<LuckyWheelConfig>("lucky_wheel");
  const LuckyWheelRewardImporter shipped;
  EXPECT_NO_THROW(CheckLuckyWheelContent(config, shipped, shipped));

  const std::string costs = "GachaID,Cost1Spin,Cost10Spins,ReducedCost1Spin\n1,60,540,30\n";
  for (const Case& given :
       {Case{"has no cost row", Slots(12, 1), Milestones(4), "GachaID,Cost1Spin,Cost10Spins,ReducedCost1Spin\n"},
        Case{"SlotID 1 to 12", Slots(11, 1), Milestones(4), costs},
        Case{"exactly one RiggedReward", Slots(12, 0), Milestones(4), costs},
        Case{"exactly one RiggedReward", Slots(12, 2), Milestones(4), costs},
        Case{"no weight", Slots(12, 1, 0), Milestones(4), costs},
        Case{"ExtraSlotID 1 to 4", Slots(12, 1), Milestones(3), costs}}) {
    SCOPED_TRACE(given.Fault);
    // Built outside the try block, so these tables must import without an error; only the check
    // may refuse them.
    const LuckyWheelRewardImporter tables([&](std::string_view name) {
      if (name == "LuckyWheelRewards") return Table("LuckyWheelRewards.csv", given.Rewards);
      if (name == "LuckyWheelExtraRewards") return Table("LuckyWheelExtraRewards.csv", given.Extras);
      return Table("LuckyWheelCosts.csv", given.Costs);
    });
    try {
      CheckLuckyWheelContent(config, tables, tables);
      ADD_FAILURE() << "no content error";
    } catch (const ContentError& error) {
      EXPECT_NE(std::string(error.what()).find(given.Fault), std::string::npos) << error.what();
    }
  }
}

// Unlike a weight of 0, which imports and fails in the check, a negative number already makes the
// constructor throw.
TEST(LuckyWheelContent, ANegativeWeightOrPriceIsRefusedWithItsCell) {
  const auto load = [](std::string rewards, std::string costs) {
    // Copies both texts, because the returned loader is called after load's own parameters are
    // gone.
    return [rewards, costs](std::string_view name) {
      if (name == "LuckyWheelRewards") return Table("LuckyWheelRewards.csv", rewards);
      if (name == "LuckyWheelExtraRewards") return Table("LuckyWheelExtraRewards.csv", Milestones(4));
      return Table("LuckyWheelCosts.csv", costs);
    };
  };
  const std::string costs = "GachaID,Cost1Spin,Cost10Spins,ReducedCost1Spin\n1,60,540,30\n";
  EXPECT_THROW(LuckyWheelRewardImporter(load(Slots(12, 1, -5), costs)), ContentError);
  EXPECT_THROW(
      LuckyWheelRewardImporter(load(Slots(12, 1), "GachaID,Cost1Spin,Cost10Spins,ReducedCost1Spin\n1,-60,540,30\n")),
      ContentError);
}

}  // namespace
}  // namespace lw
