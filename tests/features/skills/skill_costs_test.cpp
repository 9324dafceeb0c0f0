/*
 * Tests which column of the cost table SkillPointCostProvider charges while two experiments are
 * switched on and off. The fixture feeds small generated tables to the importers and hands these,
 * with both experiment features, to one provider. The tests then flip the features under that
 * living provider and read its prices again, so nothing may be fixed when it is built.
 */
#include "features/skills/skill_costs.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/disposable.h"
#include "engine/tables/table.h"
#include "features/skills/skill_importers.h"
#include "support/log_lines.h"

namespace lw {
namespace {

// Prices of three points: 10, 20, 30 for cash; the experiments' columns differ.
class SkillCosts : public testing::Test {
 protected:
  // A single node with one level of 2 points is enough for the node importer. The 150000 is the
  // building's price outside the experiments.
  SkillCosts()
      : nodes_([](std::string_view name) {
          return Table(std::string(name) + ".csv",
                       name == "SkillNode"
                           ? "SkillID,ParentId,GrowDirection,SkipX,SkipY,EffectId,SkillPathID,MaxLevel,MaxSkillPoints,"
                             "IsMajor\n1,-1,0,0,0,2,0,1,2,1\n"
                           : "SkillID,SkillLevel,ParamX,ParamY,SkillPoints\n1,0,1,0,0\n1,1,1.1,0,2\n");
        }),
        costs_(
            nodes_, [](std::string_view) { return Table("SkillPointCosts.csv", Rows()); }, 150000) {}
  // Ends the subscriptions before any member is destroyed, while the provider and the features
  // that they link are all still there.
  ~SkillCosts() override { owner_.Dispose(); }

  // Point n costs 10n normally, 6n in the early-game column and 12n in the higher-price one. The
  // table needs all 1088 rows, since the Dawn tree counts as 1088 points even without nodes.
  static std::string Rows() {
    std::string rows = "SkillPointNo,Cost,SuperCashCost,CostEarlierSkillUnlock,CostHigherPrice\n";
    for (int n = 1; n <= 1088; ++n) {
      rows += std::to_string(n) + "," + std::to_string(10 * n) + ",5," + std::to_string(6 * n) + "," +
              std::to_string(12 * n) + "\n";
    }
    return rows;
  }

  // The order of the members matters: each is built from ones above it, the provider from nearly
  // all of them.
  LogLines log_;
  SkillNodeImporter nodes_;
  SkillPointCostsImporter costs_;
  EarlyGameUnlockMoveAbTestFeature earlyGame_{log_};
  SkillCostIncreaseAbTestFeature costIncrease_;
  CompositeDisposable owner_;
  SkillPointCostProvider provider_{costs_, costs_, earlyGame_, costIncrease_, owner_};
};

TEST_F(SkillCosts, TheEarlyGameExperimentWinsOverTheHigherPrices) {
  struct Case {
    bool EarlyGame;
    bool HigherPrices;
    double Price;
  };
  // For the second point the columns hold 20, 12 and 24. With both experiments on, the price is
  // 12, so the early-game column wins.
  for (const Case test : {Case{false, false, 20}, Case{false, true, 24}, Case{true, false, 12}, Case{true, true, 12}}) {
    SCOPED_TRACE(std::to_string(test.EarlyGame) + " " + std::to_string(test.HigherPrices));
    // Both features are set in each case, on or off, as they carry over from the case before.
    test.EarlyGame ? earlyGame_.ActivateFeature(R"({"SkillTreeUnlockCost": 50000})") : earlyGame_.DeactivateFeature();
    test.HigherPrices ? costIncrease_.ActivateFeature("") : costIncrease_.DeactivateFeature();
    EXPECT_DOUBLE_EQ(provider_.Cost(2), test.Price);
  }
  EXPECT_EQ(costIncrease_.Feature(), AbTestFeatureType::SkillPointCostIncrease);
}

TEST_F(SkillCosts, TheBuildingsPriceAndTheCashPricesFollowTheExperiments) {
  int changes = 0;
  provider_.SkillCashCostChanged().Subscribe(owner_, [&](Unit) { ++changes; });
  EXPECT_EQ(changes, 2) << "each flag's current value on subscription";
  EXPECT_DOUBLE_EQ(provider_.SkillTreeUnlockCost().Value(), 150000);

  earlyGame_.ActivateFeature(R"({"SkillTreeUnlockCost": 50000})");
  // The price comes from the experiment's JSON, not from the table or the constructor.
  EXPECT_DOUBLE_EQ(provider_.SkillTreeUnlockCost().Value(), 50000);
  EXPECT_EQ(changes, 3);
  costIncrease_.ActivateFeature("");
  EXPECT_EQ(changes, 4);
  earlyGame_.DeactivateFeature();
  // The higher-price experiment is still on here: it changes the points' prices but leaves the
  // building's alone.
  EXPECT_DOUBLE_EQ(provider_.SkillTreeUnlockCost().Value(), 150000);
  EXPECT_EQ(provider_.MaxSkillpointAmount(), 1088);
  EXPECT_DOUBLE_EQ(provider_.SuperCashCost(), 5);
}

}  // namespace
}  // namespace lw
