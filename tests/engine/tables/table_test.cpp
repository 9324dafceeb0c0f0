/*
 * Gives Table small CSV texts and compares the typed cells, the error messages and the numbers
 * that come back. A cell is reached by its row's index and then by a column's name or by a
 * TableColumn looked up beforehand, and both ways must agree. Failures arrive as ContentError with
 * the file and line in front.
 */
#include "engine/tables/table.h"

#include <gtest/gtest.h>

#include <charconv>
#include <cmath>
#include <string>

#include "engine/core/errors.h"

namespace lw {
namespace {

TEST(Table, ReadsTypedCellsByColumnName) {
  // One text gathers the awkward forms: a byte order mark, a comment before the column names, CRLF
  // line ends, an empty line, a quoted cell with doubled quotes and a line break, spaces around
  // cells, and a last row of empty cells without a line end.
  const Table table("t.csv",
                    "\xEF\xBB\xBF# costs\r\nName, Level,Cost,Open\r\n\r\n"
                    "\"a, \"\"b\"\"\nc\" , -3 ,1.5e300,true\r\n"
                    "plain,,,");
  ASSERT_EQ(table.size(), 2u);
  EXPECT_EQ(table[0].Text("Name"), "a, \"b\"\nc");
  EXPECT_EQ(table[0].Double("Cost"), 1.5e300);
  EXPECT_TRUE(table[0].Bool("Open"));
  EXPECT_FALSE(table[1].Bool("Open"));
  // The empty Level of the last row reads as 0, as its empty Open reads as false.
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
      // The operands of + may be read in either order, so no case has more than one cell that
      // fails.
      Table("t.csv", text).Select([](TableRow row) { return row.Double("A") + row.Int("B"); });
      ADD_FAILURE() << "accepted: " << text;
    } catch (const ContentError& error) {
      EXPECT_EQ(error.what(), message);
    }
  }
}

// Short decimals take a quicker path than other numbers; both must give the value that the general reader gives.
TEST(Table, ReadsEveryNumberAsTheGeneralReaderDoes) {
  // The list includes values at the limits of a double: 9007199254740993 is 2^53 + 1 and must be
  // rounded, and 1e22 is the last power of ten that a double holds exactly.
  const std::string cells[] = {"0",
                               "-0",
                               "4.3",
                               "12.9",
                               "0.1",
                               "-2.675",
                               "123456789012345",
                               "1.",
                               ".5",
                               "00042.10",
                               "1e5",
                               "1E+5",
                               "-1.5e-7",
                               "2.2289e+17",
                               "4.7839e+51",
                               "1.6946e+38",
                               "9.9999e-30",
                               "1e22",
                               "1e23",
                               "0e500",
                               "1.5e300",
                               "9007199254740993",
                               "1234567890123456.5",
                               "0.000000000000001",
                               "123456789012.345e20",
                               "1.e5"};
  std::string text = "Tier,Value\n";
  for (const std::string& cell : cells) text += "1," + cell + "\n";
  const Table table("t.csv", text);
  const TableColumn value = table.Column("Value");
  for (std::size_t i = 0; i < std::size(cells); ++i) {
    double expected = 0;
    std::from_chars(cells[i].data(), cells[i].data() + cells[i].size(), expected);
    EXPECT_EQ(table[i].Double(value), expected) << cells[i];
    // -0 and 0 compare as equal, so the sign needs a check of its own.
    EXPECT_EQ(std::signbit(table[i].Double(value)), std::signbit(expected)) << cells[i];
  }
  EXPECT_EQ(table[2].Double("Value"), table[2].Double(value));

  // A reader that stops at the first character it cannot use would take 1.2.3 as 1.2; a cell must
  // be a number to its end.
  for (const char* notNumber : {"1e", "1e+-5", "1e-+5", "e5", "-", "1e5x", "1.2.3", "--1"}) {
    EXPECT_THROW(Table("t.csv", std::string("A\n") + notNumber).Select([](TableRow row) { return row.Double("A"); }),
                 ContentError)
        << notNumber;
  }
}

TEST(Table, AColumnLookedUpOnceReadsAndFailsAsItsName) {
  const Table table("t.csv", "A,B\n\n1,x\n");
  EXPECT_EQ(table[0].Int(table.Column("A")), 1);
  try {
    table.Column("C");
    ADD_FAILURE() << "found a column that is not there";
  } catch (const ContentError& error) {
    EXPECT_STREQ(error.what(), "t.csv:3: there is no column \"C\"");
  }
  EXPECT_THROW(table[0].Double(table.Column("B")), ContentError);
}

}  // namespace
}  // namespace lw
