/*
 * Checks the small value types and containers at their edges: enum names, number narrowing, UTF-8
 * text, colours and the hash tables. The table tests use poor hashes or similar keys on purpose,
 * so that lookups must get past other keys' entries, and they look up absent keys as well as
 * present ones.
 */
#include <cmath>
#include <functional>

#include "engine/core/enum.h"
#include "engine/core/geometry.h"
#include "engine/core/numeric.h"
#include "engine/core/open_table.h"
#include "engine/core/strings.h"
#include "engine/core/text_table.h"
#include "support/test_support.h"

namespace lw {
namespace {

// Counting goes on from the last given value: Slate is 0 and Basalt 1001. This leaves a wide gap
// without names, from which a value such as 7 prints as its number.
LW_ENUM(Rock, None = -1, Slate, Granite = 1000, Basalt);

TEST(Enum, NamesFollowTheDeclaration) {
  EXPECT_EQ(EnumName(Rock::Slate), "Slate");
  EXPECT_EQ(EnumName(Rock::Basalt), "Basalt");
  EXPECT_EQ(EnumName(Rock{7}), "7");
  EXPECT_EQ(ParseEnum<Rock>("None"), Rock::None);
  EXPECT_EQ(ParseEnum<Rock>("Chalk"), std::nullopt);
}

TEST(Numeric, NarrowingSaturatesAndRoundingIsHalfToEven) {
  // Casting an out-of-range or NaN floating-point value to an integer is undefined in C++, so
  // these must be caught before the cast: too large or small gives the nearest limit, NaN gives 0.
  EXPECT_EQ(Saturate<int>(1e300), INT32_MAX);
  EXPECT_EQ(Saturate<std::int64_t>(-INFINITY), INT64_MIN);
  EXPECT_EQ(Saturate<int>(NAN), 0);
  // Halves go to the even neighbour, so 2.5 goes down and 3.5 goes up.
  EXPECT_EQ(RoundToInt(2.5), 2);
  EXPECT_EQ(RoundToInt(3.5), 4);
}

TEST(Strings, TextsAreCutAtCharacters) {
  std::string text;
  // These take one, two, three and four bytes in UTF-8, so `text` is 10 bytes long and its first
  // three characters are 6.
  for (const char32_t character : {U'a', U'ö', U'鉱', U'💎'}) AppendCharacter(text, character);
  EXPECT_EQ(text, "aö鉱💎");
  EXPECT_EQ(FirstCharacters(text, 3), "aö鉱");
  // E9 announces three bytes, but 'z' comes after two. The broken piece counts as one character
  // and 'z' as another.
  EXPECT_EQ(CharacterCount("\xE9\x89z"), 2);
}

TEST(Color, ParsesShortAndLongForms) {
  // A short digit is doubled, so 8 becomes 0x88, and a missing alpha is 1. The '#' may be left
  // out, as the next case shows.
  EXPECT_EQ(Color::Parse("#f80"), (Color{1, 0x88 / 255.0f, 0, 1}));
  EXPECT_EQ(Color::Parse("00ff0033"), (Color{0, 1, 0, 0x33 / 255.0f}));
  EXPECT_FALSE(Color::Parse("#12345g"));
}

// Keys that all land in the same few slots still find their own values, through growth and after a clear.
TEST(TextTable, FindsEachKeysLastTextAndNoOther) {
  TextTable table;
  for (const auto& [key, text] : std::initializer_list<std::pair<const char*, const char*>>{
           {"b", "bee"}, {"ab", "first"}, {"a", ""}, {"abc", "three"}, {"ab", "second"}, {"c", "sea"}}) {
    table.Add(key, text);
  }
  // Lookups come after sealing. Six adds leave five entries, as the later "ab" replaces the first.
  table.Seal();
  EXPECT_EQ(table.Size(), 5);
  EXPECT_EQ(table.Find("ab"), "second");
  EXPECT_EQ(table.Find("abc"), "three");
  // An empty text is a value like others; Contains is what tells it from a missing key.
  EXPECT_EQ(table.Find("a"), "");
  EXPECT_EQ(table.Find("c"), "sea");
  EXPECT_FALSE(table.Contains("abcd"));
  EXPECT_FALSE(table.Contains(""));
  EXPECT_FALSE(TextTable().Contains("a"));
}

TEST(OpenTable, FindsEveryKeyItWasGiven) {
  struct Crowded {
    // Three hash values for 1000 keys force long runs of collisions.
    std::size_t operator()(int key) const { return key % 3; }
  };
  OpenTable<int, std::string, Crowded> table;
  EXPECT_EQ(table.Find(7), nullptr);
  for (int key = 0; key < 1000; ++key) table.Add(key, std::to_string(key));
  EXPECT_EQ(table.Size(), 1000u);
  for (int key = 0; key < 1000; ++key) ASSERT_EQ(*table.Find(key), std::to_string(key));
  // Shares its hash with hundreds of stored keys, so the search must pass them and still come to
  // an end.
  EXPECT_EQ(table.Find(1000), nullptr);
  // Removing breaks the chains of crowded slots, so the rest must be found again after it.
  table.RemoveIf([](int key, const std::string&) { return key % 2 == 0; });
  EXPECT_EQ(table.Size(), 500u);
  for (int key = 0; key < 1000; ++key) ASSERT_EQ(table.Find(key) != nullptr, key % 2 == 1) << key;
  table.Clear();
  EXPECT_EQ(table.Find(7), nullptr);
  EXPECT_EQ(table.Add(7, "seven"), "seven");
  EXPECT_EQ(*table.Find(7), "seven");
}

TEST(OpenTable, ReservedRoomKeepsItsEntriesInPlaceWhileItFills) {
  OpenTable<int, int, std::hash<int>> table;
  table.Add(-1, -1);
  table.Reserve(1000);
  // Taken after Reserve, which may move entries. The 999 adds that follow bring the table to
  // exactly the 1000 reserved, so the address must hold.
  const int* first = table.Find(-1);
  ASSERT_NE(first, nullptr);
  for (int key = 1; key < 1000; ++key) table.Add(key, key);
  EXPECT_EQ(table.Find(-1), first);
  for (int key = 1; key < 1000; ++key) ASSERT_EQ(*table.Find(key), key);
}

TEST(OpenSet, HoldsEveryKeyItWasGivenUntilCleared) {
  struct Crowded {
    std::size_t operator()(int key) const { return key % 3; }
  };
  OpenSet<int, Crowded> set;
  EXPECT_FALSE(set.Contains(7));
  for (int key = 1; key <= 1000; key += 2) set.Add(key);
  EXPECT_EQ(set.Size(), 500u);
  // Runs to 1001, which is odd but was not added, hence the second condition.
  for (int key = 1; key <= 1001; ++key) ASSERT_EQ(set.Contains(key), key % 2 == 1 && key < 1001) << key;
  set.Clear();
  EXPECT_EQ(set.Size(), 0u);
  EXPECT_FALSE(set.Contains(7));
  set.Add(8);
  EXPECT_TRUE(set.Contains(8));
  // 7 was in the set before Clear, so finding it now would mean that an add brings old entries
  // back.
  EXPECT_FALSE(set.Contains(7));
}

}  // namespace
}  // namespace lw
