#include <gtest/gtest.h>

#include "features/impossible_island/forge/ui/key_forge_entries.h"

namespace lw {
namespace {

using Swarms = std::vector<std::pair<std::string, int>>;

// Of the strongest boosts only, one swarm per factor, strongest first; an unrounded factor joins its near twin.
TEST(MeltedBoostSwarms, FlyPerFactorOfTheStrongestBoosts) {
  const std::vector<MeltedBoost> melted{{"green", 2}, {"blue", 3}, {"teal", 2}, {"blue", 3}, {"red", 1.5}};
  EXPECT_EQ(MeltedBoostSwarms(melted, 30), (Swarms{{"blue", 2}, {"green", 2}, {"red", 1}}));
  EXPECT_EQ(MeltedBoostSwarms(melted, 3), (Swarms{{"blue", 2}, {"green", 1}}));
  EXPECT_EQ(MeltedBoostSwarms({{"green", 2}, {"teal", 2 + 1e-15}}, 30), (Swarms{{"teal", 2}}));
  EXPECT_TRUE(MeltedBoostSwarms({}, 30).empty());
}

}  // namespace
}  // namespace lw
