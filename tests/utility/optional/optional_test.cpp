#include "utility/optional/optional.h"

#include <gtest/gtest.h>

#include <map>
#include <memory>
#include <string>

#include "engine/core/ordered_map.h"
#include "engine/json/json_shape.h"
#include "utility/optional/answered.h"

namespace lw {
namespace {

TEST(Optional, CombinatorsPassAbsenceOn) {
  const std::optional<int> none;
  const std::optional four(4);
  const auto even = [](int value) { return value % 2 == 0; };
  const auto half = [&](int value) { return even(value) ? std::optional(value / 2) : std::nullopt; };

  EXPECT_EQ(SelectMany(four, half), 2);
  EXPECT_EQ(SelectMany(none, half), none);
  EXPECT_EQ(Flatten(Select(four, half)), 2);
  EXPECT_EQ(Alternatively(Where(std::optional(3), even), four), 4);
  EXPECT_EQ(Combine(four, four, std::plus()), 8);
  EXPECT_EQ(Combine(four, none, std::plus()), none);
  EXPECT_TRUE(Match(none, even, [] { return true; }));
}

TEST(Optional, NullCountsAsAbsent) {
  const std::map<int, std::shared_ptr<int>> map{{1, nullptr}, {2, std::make_shared<int>()}};
  EXPECT_FALSE(GetOptionalValue(map, 1));
  EXPECT_TRUE(GetOptionalValue(map, 2));
  EXPECT_FALSE(GetOptionalValue(map, 3));
  EXPECT_EQ(GetOptionalValue(OrderedMap<int, int>{{1, 0}}, 1), 0);
  EXPECT_FALSE(Select(std::optional(1), [](int) -> const int* { return nullptr; }));
}

struct KeyCounts {
  Answered<int> Bronze;
  Answered<int> Silver;
  LW_FIELDS(Bronze, Silver)
};

// An answer's value is built as far as reading it looks: a list where a count belongs is built empty, whatever it
// holds, and costs only that value, which the game then keeps as it was.
TEST(Answered, AListWhereAValueBelongsCostsOnlyThatValue) {
  std::string list = "[";
  for (int entry = 0; entry < 100'000; ++entry) list += "[1],";
  list += "1]";
  const Json read = Json::Parse(R"({"Bronze":)" + list + R"(,"Silver":4})", ShapeOf<KeyCounts>(),
                                [](const std::string&, const std::string&) {});
  EXPECT_EQ(read.At("Bronze").ToString(), "[]");
  const KeyCounts counts = FromJson<KeyCounts>(read);
  EXPECT_EQ(counts.Bronze.Given(), std::nullopt);
  EXPECT_EQ(counts.Silver.Given(), 4);
}

}  // namespace
}  // namespace lw
