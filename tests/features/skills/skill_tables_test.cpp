/*
 * Checks that the skill importers read their tables correctly and refuse broken ones. The
 * importers get their text through a loader function, so each test can swap one table for a faulty
 * version and keep the rest valid. Loading happens in the constructors, which is why building an
 * importer is all it takes to provoke a ContentError. The error tests also look into the message,
 * since it has to lead a table's editor to the faulty row.
 */
#include <gtest/gtest.h>

#include <map>
#include <string>

#include "engine/core/errors.h"
#include "engine/tables/table.h"
#include "features/skills/skill_importers.h"

namespace lw {
namespace {

// A Regular tree of two nodes (1 under its root, 2 under 1) and one Ice node.
const std::map<std::string, std::string, std::less<>> kTables = {
    {"SkillNode",
     "SkillID,ParentId,GrowDirection,SkipX,SkipY,EffectId,SkillPathID,MaxLevel,MaxSkillPoints,IsMajor\n"
     "1,-1,0,0,0,2,0,2,11,1\n"
     "2,1,111,1,0,14,0,1,8,0\n"
     "101,-2,0,0,0,13,1,1,5,0\n"},
    {"SkillLevels",
     "SkillID,SkillLevel,ParamX,ParamY,SkillPoints\n"
     "1,0,1,0,0\n1,1,1.1,0,5\n1,2,1.2,0,6\n"
     "2,0,1,0,0\n2,1,1.5,0,8\n"
     "101,0,1,0,0\n101,1,0.9,0,5\n"},
    {"SkillPointCosts", "SkillPointNo,Cost,SuperCashCost,CostEarlierSkillUnlock,CostHigherPrice\n" +
                            [] {
                              // Built in a lambda because 1088 rows are too many to write out.
                              // Point n costs 10n, 6n for the earlier unlock and 12n at the higher
                              // price.
                              std::string rows;
                              for (int n = 1; n <= 1088; ++n) {
                                rows += std::to_string(n) + "," + std::to_string(n * 10) + ",5," +
                                        std::to_string(n * 6) + "," + std::to_string(n * 12) + "\n";
                              }
                              return rows;
                            }()},
};

// Loads the nodes from kTables, with the text of the table called replaced exchanged for
// replacement. The importer may ask only for names that kTables has, as the result of find is used
// unchecked.
SkillNodeImporter ImportNodes(std::string_view replaced = {}, const std::string& replacement = {}) {
  return SkillNodeImporter([&](std::string_view name) {
    const std::string text = name == replaced ? replacement : kTables.find(name)->second;
    return Table(std::string(name) + ".csv", text);
  });
}

// The message of the ContentError that loading with one table replaced throws, or "" when it loads.
std::string NodeLoadError(std::string_view replaced, const std::string& replacement) {
  try {
    // The importer itself is thrown away; only whether its constructor throws counts. Errors of
    // other types pass through and fail the test.
    ImportNodes(replaced, replacement);
  } catch (const ContentError& error) {
    return error.what();
  }
  return "";
}

TEST(SkillNodeImporter, AnswersFromItsTables) {
  const SkillNodeImporter nodes = ImportNodes();
  EXPECT_EQ(nodes.GetSkillIDs(), (std::vector{1, 2, 101}));
  // A negative parent stands for the root of a tree: node 1 hangs under -1, the Regular root, and
  // 101 under -2, the Ice one.
  EXPECT_EQ(nodes.GetChildIDs(-1), std::vector{1});
  EXPECT_EQ(nodes.GetChildIDs(1), std::vector{2});
  EXPECT_TRUE(nodes.GetChildIDs(2).empty());
  EXPECT_EQ(nodes.GetSkillNodeType(2), SkillNodeType::ContinentMines);
  EXPECT_EQ(nodes.SkillType(101), SkillType::Ice);
  EXPECT_EQ(nodes.GetAlignment(2), SkillNodeAlignment::LeftUp);
  EXPECT_EQ(nodes.SkipNodePosX(2), 1);
  EXPECT_EQ(nodes.SkillCost(1, 2), 6);
  EXPECT_DOUBLE_EQ(nodes.ParamX(1, 1), 1.1);
  // Regular adds up the levels of both its nodes: 5 + 6 + 8 = 19. Dawn and Fire have no rows here,
  // yet Dawn answers 1088 and Fire 0.
  EXPECT_EQ(nodes.MaxSkillPointsInPath(SkillType::Regular), 19);
  EXPECT_EQ(nodes.MaxSkillPointsInPath(SkillType::Dawn), 1088);
  EXPECT_EQ(nodes.MaxSkillPointsInPath(SkillType::Fire), 0);
  // Node 1 ends at level 2; asking beyond it throws rather than returning the last level.
  EXPECT_THROW(nodes.ParamX(1, 3), KeyNotFoundError);
}

TEST(SkillNodeImporter, ARowThatBreaksARuleStopsTheLoadNamingIt) {
  const std::string levels = "SkillID,SkillLevel,ParamX,ParamY,SkillPoints\n";
  // The rows of nodes 2 and 101 stay valid, so that only the rows of node 1 can cause the error.
  const std::string others = "2,0,1,0,0\n2,1,1.5,0,8\n101,0,1,0,0\n101,1,0.9,0,5\n";
  struct Case {
    const char* Rows;
    const char* Problem;
  };
  // Node 1 has a MaxLevel of 2, so its levels must be exactly 0, 1 and 2: a second 1, a 3 or a
  // missing 2 each stops the load.
  const Case cases[] = {
      {"1,0,1.1,0,0\n1,1,1.1,0,5\n1,2,1.2,0,6\n", "ParamX must be 1 at level 0"},
      {"1,0,1,0,0\n1,1,0,0,5\n1,2,1.2,0,6\n", "ParamX must be a number other than 0"},
      {"1,0,1,0,0\n1,1,1.1,0,5\n1,1,1.2,0,6\n", "Skill 1 contains duplicate level: 1"},
      {"1,0,1,0,0\n1,1,1.1,0,5\n1,3,1.2,0,6\n", "the skill 1 has no level 3"},
      {"1,0,1,0,0\n1,1,1.1,0,5\n", "the skill 1 lacks its level 2"},
  };
  for (const Case& test : cases) {
    SCOPED_TRACE(test.Problem);
    const std::string error = NodeLoadError("SkillLevels", levels + test.Rows + others);
    EXPECT_NE(error.find(test.Problem), std::string::npos) << error;
    // The message has to name the table as well as the problem.
    EXPECT_NE(error.find("SkillLevels"), std::string::npos) << error;
  }
}

// What ParamY may hold depends on the node's kind. Kind 14 accepts 1 but not -1, kind 10 accepts 8
// but not 2, and kind 12 accepts 3 but not 4.
TEST(SkillNodeImporter, TargetsMustNameWhatTheKindAsksFor) {
  const std::string header =
      "SkillID,ParentId,GrowDirection,SkipX,SkipY,EffectId,SkillPathID,MaxLevel,MaxSkillPoints,IsMajor\n";
  struct Case {
    int Kind;
    double ParamY;
    bool Loads;
  };
  const Case cases[] = {
      {14, 1, true},   {14, -1, false}, {30, 5, true},  {33, -1, false}, {20, 0, true},  {21, 2, false}, {23, 0, true},
      {23, -1, false}, {10, 8, true},   {10, 2, false}, {12, 3, true},   {12, 4, false}, {18, 0, false},
  };
  for (const Case& test : cases) {
    SCOPED_TRACE("kind " + std::to_string(test.Kind) + ", ParamY " + std::to_string(test.ParamY));
    // A tree of one node with one level, where just the kind and the target vary. Both levels
    // carry the same ParamY, written by std::to_string with six decimals, such as 8.000000.
    const std::string nodes = header + "1,-1,0,0,0," + std::to_string(test.Kind) + ",0,1,5,0\n";
    const std::string levels = "SkillID,SkillLevel,ParamX,ParamY,SkillPoints\n1,0,1," + std::to_string(test.ParamY) +
                               ",0\n1,1,1.1," + std::to_string(test.ParamY) + ",5\n";
    const auto load = [&] {
      SkillNodeImporter([&](std::string_view name) {
        return Table(std::string(name) + ".csv", name == "SkillNode" ? nodes : levels);
      });
    };
    if (test.Loads) {
      EXPECT_NO_THROW(load());
    } else {
      EXPECT_THROW(load(), ContentError);
    }
  }
}

TEST(SkillNodeImporter, ANodeMustHangUnderItsOwnTree) {
  // Node 3 is on path 0, the Regular tree, but its parent 101 is on path 1, the Ice tree. Its
  // level rows are in order, so the parent is the only thing wrong.
  const std::string nodes = std::string(kTables.find("SkillNode")->second) + "3,101,0,0,0,2,0,1,5,0\n";
  const std::string levels = std::string(kTables.find("SkillLevels")->second) + "3,0,1,0,0\n3,1,1.1,0,5\n";
  const std::string error = [&] {
    try {
      SkillNodeImporter([&](std::string_view name) {
        return Table(std::string(name) + ".csv", name == "SkillNode" ? nodes : levels);
      });
    } catch (const ContentError& problem) {
      return std::string(problem.what());
    }
    // Reached when the load succeeds; the empty text then fails the search below.
    return std::string();
  }();
  EXPECT_NE(error.find("the skill 3 hangs under 101"), std::string::npos) << error;
}

TEST(SkillPointCostsImporter, HasARowForEveryPointOfTheLargestTree) {
  SkillNodeImporter nodes = ImportNodes();
  // The last argument, 100, is the building's price, which the importer gives back as
  // SkillBuildingUnlockCost.
  const auto costs = [&](const std::string& text) {
    return SkillPointCostsImporter(
        nodes, [&](std::string_view) { return Table("SkillPointCosts.csv", text); }, 100);
  };
  const std::string full = kTables.find("SkillPointCosts")->second;
  const SkillPointCostsImporter read = costs(full);
  EXPECT_EQ(read.MaxSkillpointAmount(), 1088);
  // Row 3 holds 30, 18 and 36, so each getter must read its own column.
  EXPECT_DOUBLE_EQ(read.Cost(3), 30);
  EXPECT_DOUBLE_EQ(read.CostHigherPrice(3), 36);
  EXPECT_DOUBLE_EQ(read.CostEarlierSkillUnlock(3), 18);
  EXPECT_DOUBLE_EQ(read.SuperCashCost(), 5);
  EXPECT_DOUBLE_EQ(read.SkillBuildingUnlockCost(), 100);

  // Dawn takes 1088 points whatever its rows say, so a table one row short fails.
  const std::string shortTable = full.substr(0, full.rfind("1088,"));
  // The cut falls at the start of the last row, which leaves points 1 to 1087.
  EXPECT_THROW(costs(shortTable), ContentError);
  const std::string gap =
      "SkillPointNo,Cost,SuperCashCost,CostEarlierSkillUnlock,CostHigherPrice\n1,1,5,1,1\n3,1,0,1,1\n";
  EXPECT_THROW(costs(gap), ContentError);
}

// The price for all trees counts only in the first row: 300 is used and the 999 beside Ice is
// ignored.
TEST(SkillResetImporter, PricesEachTreeAndAllFromTheFirstRow) {
  const SkillResetImporter resets(
      Table("SkillReset.csv", "PathID,SCCost,CostAll\n0,50,300\n1,60,999\n2,70,0\n3,80,0\n4,90,0\n5,100,0\n"));
  EXPECT_EQ(resets.CostForResetSkillType(SkillTreeResetType::Ice), 60);
  EXPECT_EQ(resets.CostForResetSkillType(SkillTreeResetType::All), 300);
  // One row is too few, as each of the six trees needs its price.
  EXPECT_THROW(SkillResetImporter(Table("SkillReset.csv", "PathID,SCCost,CostAll\n0,50,300\n")), ContentError);
  EXPECT_THROW(SkillResetImporter(Table("SkillReset.csv", "PathID,SCCost,CostAll\n0,-5,300\n")), ContentError);
}

}  // namespace
}  // namespace lw
