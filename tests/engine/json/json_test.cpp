/*
 * Exercises the Json value by itself: parsing and writing text, number conversion, edits, copies,
 * pointer lookup and reading a broken text as a prefix. Most tests send a value through Parse and
 * ToString and compare the result, so a fault in either one shows up as a difference.
 */
#include "engine/json/json.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

namespace lw {

TEST(Json, TextSurvivesExactlyAndInOrder) {
  const std::string text =
      R"({"z":9223372036854775807,"a":[-9223372036854775808,0.1,1.0,1e+305,null,true],"é\"":"a\n\u0001😀","e":{}})";
  EXPECT_EQ(Json::Parse(text).ToString(), text);
  // A repeated key keeps its first position but takes the last value, so "a" still leads and holds
  // 3.
  EXPECT_EQ(Json::Parse(R"({"a":1,"b":[2],"c":[],"a":3})").ToIndentedString(),
            "{\n  \"a\": 3,\n  \"b\": [\n    2\n  ],\n  \"c\": []\n}");
}

TEST(Json, WhateverIsWrittenParsesAgain) {
  // NaN is written as 0 and negative infinity as the lowest double. Each byte of a malformed UTF-8
  // sequence becomes one U+FFFD, so the two bytes left of a cut character give two.
  const Json awkward = Json::Array({std::nan(""), -HUGE_VAL, "cut\xE2\x82", "\xED\xA0\x80", "\xC0\xAF"});
  EXPECT_EQ(Json::Parse(awkward.ToString()), Json::Array({0, std::numeric_limits<double>::lowest(), "cut\uFFFD\uFFFD",
                                                          "\uFFFD\uFFFD\uFFFD", "\uFFFD\uFFFD"}));
}

TEST(Json, TextOfAnyLengthKeepsEveryCharacterWhereverItStands) {
  for (const std::string special : {"\"", "\\", "\n", "\x01", "\x7f", "é", "😀"}) {
    // Eighteen positions, from before the first x to after the last, so code handling 8 or 16
    // bytes at a time would meet the special character at every offset and in the remainder.
    for (size_t at = 0; at <= 17; ++at) {
      std::string text(17, 'x');
      text.insert(at, special);
      EXPECT_EQ(Json::Parse(Json(text).ToString()).AsString(), text) << at << special;
    }
  }
  EXPECT_EQ(Json("0123456789\t\"é\x02").ToString(), R"("0123456789\t\"é\u0002")");
}

TEST(Json, RefusesWhatIsNotJson) {
  // The last text must end in an error instead of exhausting the stack with 100,000 nested arrays.
  for (const std::string& text : std::vector<std::string>{"", "{\"a\":", "[1,]", "1 2", "1e999", "\"\xFF\"",
                                                          std::string(100'000, '[') + std::string(100'000, ']')}) {
    EXPECT_THROW(Json::Parse(text), JsonError) << text.substr(0, 20);
    EXPECT_FALSE(Json::IsWellFormed(text)) << text.substr(0, 20);
  }
  EXPECT_TRUE(Json::IsWellFormed(R"({"Id": "S1", "Data": {"Mines": [{"MineNumber": 1}]}, "Version": 166})"));
}

TEST(Json, IntegersMustBeWholeAndFit) {
  EXPECT_EQ(Json::Parse("3.0").AsInt(), 3);
  // 2147483648 is one more than a 32-bit int holds.
  for (const char* text : {"3.5", "\"3\"", "2147483648", "1e30", "true"})
    EXPECT_THROW(Json::Parse(text).AsInt(), JsonError) << text;
  EXPECT_THROW(Json::Parse("9223372036854775808").AsInt64(), JsonError);
}

TEST(Json, ReferencesOutliveChangesToTheirSiblings) {
  Json root = Json::Object({{"first", 0}});
  Json& list = root.Set("list", Json::Array());
  for (int i = 0; i < 100; ++i) root.Set(std::to_string(i), i);
  root.Remove("first");
  list.Append(7);
  // The value assigned lives inside root, so it must be taken out before the old contents are
  // destroyed.
  root = root.At("list");
  EXPECT_EQ(root.ToString(), "[7]");
}

// Each kind of value holds only its own payload: it survives being copied, moved and assigned over any other kind.
TEST(Json, EachKindSurvivesCopiesMovesAndAssignmentOverAnyOther) {
  const std::vector<Json> kinds = {nullptr,
                                   true,
                                   -7,
                                   2.5,
                                   "a text longer than any string keeps in place",
                                   Json::Array({1, "x"}),
                                   Json::Object({{"k", Json::Array({2.5, Json::Object()})}})};
  for (const Json& from : kinds) {
    for (const Json& over : kinds) {
      // Made afresh for each pair, because the move below takes its contents.
      Json copy = from;
      Json assigned = over;
      assigned = copy;
      EXPECT_EQ(assigned.ToString(), from.ToString());
      Json moved = over;
      moved = std::move(copy);
      EXPECT_EQ(moved.ToString(), from.ToString());
      EXPECT_EQ(moved.GetType(), from.GetType());
    }
  }
}

TEST(Json, FollowsPointers) {
  const Json root = Json::Parse(R"({"a/b":[5,{"~":6}]})");
  EXPECT_EQ(root.FindPointer(""), &root);
  // In a pointer ~1 stands for a slash and ~0 for a tilde, so this goes to key "a/b", entry 1, key
  // "~".
  EXPECT_EQ(*root.FindPointer("/a~1b/1/~0"), Json(6));
  for (const char* missing : {"a~1b", "/a~1b/2", "/a~1b/-1", "/a~1b/", "/a~1b/0/x", "/x"})
    EXPECT_EQ(root.FindPointer(missing), nullptr) << missing;
}

// A text cut short, or broken at some value, keeps what came before the fault, and says which containers it cut.
TEST(Json, APrefixKeepsWhatCameBeforeTheFault) {
  struct Case {
    const char* Text;
    const char* Kept;
    // Steps from the root to the innermost container still open at the fault. The root has no
    // step, so the list is empty when only the root was cut.
    std::vector<std::string> OpenPath;
  };
  const Case cases[] = {
      {R"({"a":1,"b":[{"c":2},{"d":3,"e":[4,)", R"({"a":1,"b":[{"c":2},{"d":3,"e":[4]}]})", {"b", "1", "e"}},
      {R"({"a":1,"b":NaN,"c":2})", R"({"a":1})", {}},
      {R"({"a":{"x":1,"x":2,"y":"cut)", R"({"a":{"x":2}})", {"a"}},
      {R"({"a":1}trailing)", R"({"a":1})", {}},
  };
  const std::string tooDeep = R"({"a":1,"b":)" + std::string(200'000, '[') + std::string(200'000, ']') + "}";
  const JsonPrefix deep = Json::ParsePrefix(tooDeep);
  EXPECT_FALSE(deep.Whole);
  // The root object counts towards the depth but adds no step, hence one less than MaxDepth.
  EXPECT_EQ(deep.OpenPath.size(), Json::MaxDepth - 1u);
  EXPECT_EQ(deep.Value.At("a"), Json(1));
  for (const Case& c : cases) {
    SCOPED_TRACE(c.Text);
    const JsonPrefix prefix = Json::ParsePrefix(c.Text);
    EXPECT_FALSE(prefix.Whole);
    EXPECT_EQ(prefix.Value, Json::Parse(c.Kept));
    EXPECT_EQ(prefix.OpenPath, c.OpenPath);
  }
  const JsonPrefix whole = Json::ParsePrefix(R"({"a":[1]})");
  EXPECT_TRUE(whole.Whole);
  EXPECT_EQ(whole.Value, Json::Parse(R"({"a":[1]})"));
  EXPECT_TRUE(Json::ParsePrefix("nonsense").Value.IsNull());
}

}  // namespace lw
