/*
 * Fills a container keyed by id from CSV text held in the tests, then checks its order, its
 * lookups and the exact wording of its errors. ReadLamps passes rows on one by one, and MessageOf
 * turns a thrown ContentError into a string to compare.
 */
#include "engine/tables/rows_by_id.h"

#include <gtest/gtest.h>

#include <map>
#include <string>

#include "engine/core/errors.h"

namespace lw {
namespace {

struct Lamp {
  int Watts = 0;
};

RowsById<Lamp> ReadLamps(const Table& table) {
  RowsById<Lamp> lamps("tables/Lamps.csv", "lamp");
  for (const TableRow row : table) lamps.Add(row, row.Int("id"), {.Watts = row.Int("Watts")});
  return lamps;
}

std::string MessageOf(const auto& action) {
  try {
    action();
  } catch (const ContentError& error) {
    return error.what();
  }
  // Marks an action that did not throw, so that a comparison with an expected message fails.
  return "no error";
}

TEST(RowsById, KeepsFileOrderAndFindsTheFirstMatch) {
  const RowsById<Lamp> lamps = ReadLamps(Table("Lamps.csv", "id,Watts\n9,40\n2,60\n5,60\n"));
  EXPECT_EQ(lamps.Ids(), (std::vector{9, 2, 5}));
  EXPECT_EQ(lamps.At(2).Watts, 60);
  EXPECT_TRUE(lamps.Contains(5));
  EXPECT_FALSE(lamps.Contains(7));
  // Lamps 2 and 5 both have 60 watts; the one earlier in the file is the answer.
  EXPECT_EQ(lamps.FindId([](const Lamp& lamp) { return lamp.Watts == 60; }), 2);
  EXPECT_EQ(lamps.FindId([](const Lamp& lamp) { return lamp.Watts == 100; }), std::nullopt);
}

TEST(RowsById, ASecondRowWithAnIdFailsWithItsLineAndAnUnknownIdNamesTheTable) {
  EXPECT_EQ(MessageOf([] { ReadLamps(Table("Lamps.csv", "id,Watts\n1,40\n1,60\n")); }), "Lamps.csv:3: duplicate id");
  const RowsById<Lamp> lamps = ReadLamps(Table("Lamps.csv", "id,Watts\n1,40\n"));
  EXPECT_EQ(MessageOf([&lamps] { lamps.At(4); }), "tables/Lamps.csv: No lamp with id 4");
}

TEST(AddUniqueRow, KeepsTheFirstRowOfAKeyAndRefusesTheSecondNamingTheTable) {
  std::map<int, int> watts;
  AddUniqueRow(watts, "Lamps", 1, 40);
  AddUniqueRow(watts, "Lamps", 2, 60);
  EXPECT_EQ(MessageOf([&watts] { AddUniqueRow(watts, "Lamps", 1, 100); }), "tables/Lamps.csv: the key 1 stands twice");
  // The refused 100 must not replace the 40 stored first.
  EXPECT_EQ(watts, (std::map<int, int>{{1, 40}, {2, 60}}));
}

}  // namespace
}  // namespace lw
