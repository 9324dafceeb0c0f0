#include "engine/json/read_text.h"

#include <gtest/gtest.h>

#include <map>
#include <optional>
#include <string>
#include <vector>

namespace lw {
namespace {

struct Melt {
  static constexpr ListBound ListBounds[] = {{"Boosts", 1}};
  std::string Key = "none";
  std::vector<int> Boosts;
  std::map<std::string, double> Odds;
  int Seconds = -1;
  LW_FIELDS(Key, Boosts, Odds, Keyed("secs", Seconds))
  bool operator==(const Melt&) const = default;
};

// What the document of the text reads, or nothing where it throws.
std::optional<Melt> AsDocument(const std::string& text) {
  try {
    return FromJson<Melt>(Json::Parse(text));
  } catch (const JsonError&) {
    return std::nullopt;
  }
}

// A note reads as its document does, whatever its damage: a text that is no JSON, or a value of the wrong type, costs
// the note, a missing or null member keeps its default, and no list is cut to a bound that an answer's reader keeps.
TEST(ReadNote, ReadsAndFailsAsItsDocument) {
  const std::string deep = std::string(200, '[') + std::string(200, ']');
  const struct {
    std::string Text;
    bool Reads;
  } cases[] = {
      {R"({"Key":"Gold","Boosts":[1,2,3],"Odds":{"a":0.5},"secs":40})", true},
      {R"({"Key":null,"secs":3,"Unknown":[[{"x":1}]]})", true},
      {R"({"secs":3,"secs":5})", true},
      {"{}", true},
      {"null", false},
      {R"({"Key":7})", false},
      {R"({"Boosts":[1,"x"]})", false},
      {R"({"Odds":{"a":"b"}})", false},
      {R"([1,2])", false},
      {R"({"Key":"Gold")", false},
      {R"({"Key":"Gold"}})", false},
      {R"({"Key":"Gold"}//)", false},
      {R"({"secs":6.})", false},
      {R"({"secs":1e400})", false},
      {R"({"Key":"Go)", false},
      {"", false},
      {"{\"Odds\":" + deep + "}", false},
  };
  for (const auto& [text, reads] : cases) {
    SCOPED_TRACE(text);
    const std::optional<Melt> read = ReadNote<Melt>(text);
    EXPECT_EQ(read.has_value(), reads);
    EXPECT_EQ(read, AsDocument(text));
  }
  EXPECT_EQ(ReadNote<Melt>(R"({"Boosts":[1,2,3]})")->Boosts, (std::vector<int>{1, 2, 3}));
}

TEST(ReadWholeText, RefusesATextLongerThanItMayBeUnread) {
  const std::string text = R"({"Key":"Gold"})";
  EXPECT_EQ(ReadWholeText<Melt>(text, text.size()).Key, "Gold");
  try {
    ReadWholeText<Melt>(text, text.size() - 1);
    FAIL() << "a text too long was read";
  } catch (const JsonError& error) {
    EXPECT_NE(std::string(error.what()).find("longer than the 13"), std::string::npos) << error.what();
  }
}

TEST(JsonFault, SaysWhatMakesATextNoJson) {
  for (const std::string text : {"{}", "[1,{\"a\":[null]}]", "\"x\"", "5"}) EXPECT_FALSE(JsonFault(text)) << text;
  for (const std::string text : {"", "{", "[1]]", "{\"a\":1}//", "6.", "{\"a\"}", "'x'"}) {
    const std::optional<JsonError> fault = JsonFault(text);
    ASSERT_TRUE(fault) << text;
    EXPECT_STRNE(fault->what(), "") << text;
  }
  EXPECT_TRUE(JsonFault("[1]", 2));
}

}  // namespace
}  // namespace lw
