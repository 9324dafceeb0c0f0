#include "engine/tables/table.h"

#include <gtest/gtest.h>

#include "engine/core/errors.h"

namespace lw {
namespace {

TEST(Table, ReadsTypedCellsByColumnName) {
  const Table table("t.csv",
                    "\xEF\xBB\xBF# costs\r\nName, Level,Cost,Open\r\n\r\n"
                    "\"a, \"\"b\"\"\nc\" , -3 ,1.5e300,true\r\n"
                    "plain,,,");
  ASSERT_EQ(table.size(), 2u);
  EXPECT_EQ(table[0].Text("Name"), "a, \"b\"\nc");
  EXPECT_EQ(table[0].Double("Cost"), 1.5e300);
  EXPECT_TRUE(table[0].Bool("Open"));
  EXPECT_FALSE(table[1].Bool("Open"));
  EXPECT_EQ(table.Select([](TableRow row) { return row.Int("Level"); }), (std::vector{-3, 0}));
}

TEST(Table, ErrorsNameFileAndLine) {
  const std::pair<std::string, std::string> cases[] = {
      {"", "t.csv:1: the line of column names is missing"},
      {"A,A", "t.csv:1: two columns are named \"A\""},
      {"A,B\n\"x\ny\",1\n# note\n1\n", "t.csv:5: 1 cells for 2 columns"},
      {"A,B\n1,\"open\n", "t.csv:2: a quote is never closed"},
      {"A,B\n\"1\"2,3", "t.csv:2: text follows a closing quote"},
      {"A\n1", "t.csv:2: there is no column \"B\""},
      {"A,B\n1,2\n\n1,2.5", "t.csv:4: \"2.5\" in column \"B\" is not a 32-bit whole number"},
      {"A,B\n1,3000000000", "t.csv:2: \"3000000000\" in column \"B\" is not a 32-bit whole number"},
      {"A,B\nnan,1", "t.csv:2: \"nan\" in column \"A\" is not a number"},
  };
  for (const auto& [text, message] : cases) {
    try {
      Table("t.csv", text).Select([](TableRow row) { return row.Double("A") + row.Int("B"); });
      ADD_FAILURE() << "accepted: " << text;
    } catch (const ContentError& error) {
      EXPECT_EQ(error.what(), message);
    }
  }
}

}  // namespace
}  // namespace lw
