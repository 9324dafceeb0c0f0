#include "utility/optional/optional.h"

#include <gtest/gtest.h>

#include <map>
#include <memory>

#include "engine/core/ordered_map.h"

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

}  // namespace
}  // namespace lw
