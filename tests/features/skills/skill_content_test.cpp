#include <gtest/gtest.h>

#include "domain/mine_identifier.h"
#include "features/skills/skill_node_config.h"
#include "features/skills/skills_interfaces.h"
#include "support/game_test.h"

namespace lw {
namespace {

class SkillContent : public GameTest {
 protected:
  void SetUp() override { Play("ready"); }
};

// Every node of the shipped trees finds its look, and a text that names its target and leaves "{0}" for the value.
TEST_F(SkillContent, EveryNodeFindsItsLookAndText) {
  const auto& table = Resolve<ISkillNodeData>();
  const auto& configs = Resolve<SkillFactoryConfig>();
  const auto& mines = Resolve<IMineIdentifierData>();
  for (const int id : table.GetSkillIDs()) {
    SCOPED_TRACE("skill " + std::to_string(id));
    const SkillNodeConfig* config = configs.GetConfigForEditor(table.GetSkillNodeType(id), table.ParamY(id, 1), mines);
    ASSERT_NE(config, nullptr);
    EXPECT_EQ(config->Type, table.GetSkillNodeType(id));
    const std::string text = config->GetDescription(mines);
    EXPECT_NE(text.find("{0}"), std::string::npos) << text;
    EXPECT_EQ(text.find("{1}"), std::string::npos) << text;
  }
  EXPECT_EQ(configs.GetRootConfig().DescriptionKey, "Research");
}

// The names that a text takes: a continent's, except the Ancient one's, and a mine's ore.
TEST_F(SkillContent, DescriptionsNameTheirTargets) {
  const auto& configs = Resolve<SkillFactoryConfig>();
  const auto& mines = Resolve<IMineIdentifierData>();
  const auto text = [&](SkillNodeType type, double target) {
    return configs.GetConfigForEditor(type, target, mines)->GetDescription(mines);
  };
  EXPECT_EQ(text(SkillNodeType::ContinentMines, 1), "Mines of the Ice Continent earn {0} more.");
  EXPECT_EQ(text(SkillNodeType::ContinentMines, 5), "Ancient mines earn {0} more.");
  EXPECT_EQ(text(SkillNodeType::SingleMineSkillNode, 1),
            "The " + mines.GetLocalizedResourceName(MineResource::Coal) + " mine earns {0} more.");
  EXPECT_EQ(text(SkillNodeType::CorridorCapacity, -1), "All shaft workers carry {0} more.");
  // A barrier-ad node stands for all mine types with 0; -1 finds nothing.
  EXPECT_EQ(text(SkillNodeType::BarrierAdDuration, 0), "Barrier videos save {0} more time.");
  Play("expect-error \"Could not find SkillNodeConfig\"\nexpect-error \"no entry matches\"");
  EXPECT_EQ(configs.GetConfigForEditor(SkillNodeType::BarrierAdDuration, -1, mines), nullptr);
}

}  // namespace
}  // namespace lw
