#include <gtest/gtest.h>

#include "engine/json/json_apart.h"
#include "engine/json/json_shape.h"
#include "engine/json/json_stream.h"
#include "engine/json/read_apart.h"

namespace lw {
namespace {

// The value with each mark made "?", and each key that did not read "?key", so that a case can be written as JSON.
Json Plainly(const Json& value) {
  if (UnreadableReason(value)) return "?";
  if (value.IsArray()) {
    Json plain = Json::Array();
    for (const Json& element : value.Elements()) plain.Append(Plainly(element));
    return plain;
  }
  if (!value.IsObject()) return value;
  Json plain = Json::Object();
  for (const auto& [key, member] : value.Members()) plain.Set(key.starts_with('\0') ? "?key" : key, Plainly(member));
  return plain;
}

struct Elevator {
  int Cash = 0;
  int Level = 7;
  std::vector<int> Mines;
  LW_FIELDS(Cash, Level, Mines)
};

std::string WithLevel(const std::string& level) {
  return R"({"Cash":1,"Level":)" + level + R"(,"Mines":[2,3],"Name":"x"})";
}

}  // namespace

// One character that is no JSON value costs that value alone, whatever it is, and the reader goes on at the next
// member.
TEST(ReadJsonApart, AValueThatDoesNotReadCostsItselfAlone) {
  const Json lost = Json::Parse(R"({"Cash":1,"Level":"?","Mines":[2,3],"Name":"x"})");
  const std::string nul(1, '\0');
  for (const std::string& level : std::vector<std::string>{"+60",
                                                           ".5",
                                                           "0x16",
                                                           "True",
                                                           "nul",
                                                           "",
                                                           " ",
                                                           "'22'",
                                                           "NaN",
                                                           "-Infinity",
                                                           "1e400",
                                                           std::string(400, '9') + "e400",
                                                           "6" + nul,
                                                           nul,
                                                           nul + "0",
                                                           "6 0",
                                                           "-",
                                                           "\"a\xff\"",
                                                           "\"tab\there\"",
                                                           "\"\\x\""}) {
    SCOPED_TRACE(level);
    const JsonApart read = ReadJsonApart(WithLevel(level));
    EXPECT_TRUE(read.Whole);
    EXPECT_EQ(Plainly(read.Value).ToString(), lost.ToString());
  }
}

// What is not JSON is damage, and costs the value that it stands in or after: a comment, a separator too many or too
// few, a key without its quotes, junk after a record. A closer of the wrong kind is damage too, not a closer.
TEST(ReadJsonApart, WhatIsNotJsonCostsItsOwnValue) {
  struct Case {
    std::string Text;
    const char* Read;
  };
  const Case cases[] = {
      {WithLevel("/* the elevator */ 60"), R"({"Cash":1,"Level":"?","Mines":[2,3],"Name":"x"})"},
      {WithLevel("60 // a note"), R"({"Cash":1,"Level":"?","Mines":[2,3],"Name":"x"})"},
      {"{\"Cash\":1, // a note\n\"Level\":60}", R"({"Cash":1,"Level":60})"},
      {R"({"Cash":1,"Mines":[2,3,],})", R"({"Cash":1,"Mines":[2,3]})"},
      {R"({"Cash":1 "Mines":[2 3]})", R"({"Cash":1,"Mines":[2,3]})"},
      {R"({"Cash":1,,"Mines":[2,,3]})", R"({"Cash":1,"Mines":[2,"?",3]})"},
      {R"({Cash:1,'Level':2,"Name":"x"})", R"({"Name":"x"})"},
      {R"({"Cash" 1,"Level":,"Name":"x"})", R"({"Cash":"?","Level":"?","Name":"x"})"},
      {R"({"Cash":1,"Level":})", R"({"Cash":1,"Level":"?"})"},
      {std::string(R"({"Mines":[)") + '\0' + R"({"N":1,"M":[4,5]},{"N":2}],"Cash":1})",
       R"({"Mines":["?",{"N":2}],"Cash":1})"},
      {R"({"Mines":[{"N":1}x,{"N":2}],"Cash":1})", R"({"Mines":["?",{"N":2}],"Cash":1})"},
      {std::string("\xEF\xBB\xBF{\"Cash\":1}") + '\0' + "garbage", R"({"Cash":1})"},
      {R"({"Mines":[1,2},"Cash":1})", R"({"Mines":"?","Cash":1})"},
      {R"({"Mines":[1,2}],"Cash":1})", R"({"Mines":[1,"?"],"Cash":1})"},
      {R"({"Mines":{"N":1]},"Cash":1})", R"({"Mines":{"N":"?"},"Cash":1})"},
      {R"({"Name":"ab"cd","Cash":1})", R"({"Name":"?","Cash":1})"},
      {R"({"Name":"ab,"Cash":1,"Level":2})", R"({"Name":"?","Cash":1,"Level":2})"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.Text);
    const JsonApart read = ReadJsonApart(c.Text);
    EXPECT_TRUE(read.Whole);
    EXPECT_EQ(Plainly(read.Value).ToString(), Json::Parse(c.Read).ToString());
  }
}

// A text cut short keeps what came before the cut, less a number or word that the cut may have shortened.
TEST(ReadJsonApart, ACutKeepsWhatCameBeforeIt) {
  struct Case {
    const char* Text;
    const char* Read;
    std::vector<std::string> OpenPath;
  };
  const Case cases[] = {
      {R"({"Cash":1,"Mines":[2,3)", R"({"Cash":1,"Mines":[2]})", {"Mines"}},
      {R"({"Cash":1,"Mines":[2,3,)", R"({"Cash":1,"Mines":[2,3]})", {"Mines"}},
      {R"({"Cash":1,"Level":tru)", R"({"Cash":1})", {}},
      {R"({"Cash":1,"Name":"cut)", R"({"Cash":1})", {}},
      {R"({"Cash":1,"Level":+6)", R"({"Cash":1})", {}},
      {R"({"Cash":1,"Level":6 /* a note)", R"({"Cash":1,"Level":6})", {}},
      // A member that comes again holds in the place of the first, as the cut goes through it.
      {R"({"Mines":1,"Cash":1,"Mines":{"A":[1,2,)", R"({"Mines":{"A":[1,2]},"Cash":1})", {"Mines", "A"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.Text);
    const JsonApart read = ReadJsonApart(c.Text);
    EXPECT_FALSE(read.Whole);
    EXPECT_EQ(Plainly(read.Value).ToString(), Json::Parse(c.Read).ToString());
    EXPECT_EQ(read.OpenPath, c.OpenPath);
  }
}

// In a file of sections, a section's name begins the next section wherever it stands: an unclosed value costs the entry
// of the map that it is in, and the entries before it and the sections after it are kept, even where the closer of its
// section would close it.
TEST(ReadJsonApart, ASectionsNameBeginsTheNextSection) {
  std::vector<std::pair<std::string_view, std::unique_ptr<JsonShape>>> members;
  for (const char* name : {"A", "B"}) members.emplace_back(name, JsonShape::Map(JsonShape::Plain()));
  const std::unique_ptr<JsonShape> sections = JsonShape::Sections(std::move(members));
  const Json kept = Json::Parse(R"({"A":{"x":1,"y":"?"},"B":{"z":3}})");
  for (const char* damage : {"[\"\"", "[{", "{\"a\"", "\"ab", "[\"\", {\"a\": ["}) {
    const std::string text = std::string(R"({"A":{"x":1,"y":)") + damage + R"(}, "B":{"z":3}})";
    SCOPED_TRACE(text);
    EXPECT_EQ(Plainly(ReadJsonApart(text, *sections).Value).ToString(), kept.ToString());
  }
}

// A mark says what stood there, and costs the field read apart from it with that line.
TEST(ReadJsonApart, AMarkSaysWhatStoodThere) {
  Elevator read;
  std::vector<std::string> misses;
  ReadApart(ReadJsonApart(R"({"Cash":1,"Level":+60,"Mines":[2,0x16,3]})").Value, read, {},
            [&](const std::string& path, const std::string& why) { misses.push_back(path + ": " + why); });
  EXPECT_EQ(read.Cash, 1);
  EXPECT_EQ(read.Level, 7);
  EXPECT_EQ(read.Mines, (std::vector<int>{2, 3}));
  EXPECT_EQ(misses,
            (std::vector<std::string>{"/Level: no JSON value", "/Mines/1: a value followed by what is no separator"}));
}

}  // namespace lw

namespace lw {
namespace {

// Writes each event as it comes, so that a case reads as the order of events.
class Recorder final : public JsonFiller {
 public:
  explicit Recorder(std::string& trace) : trace_(trace) {}

  void Key(std::string& key) override { trace_ += key + ":"; }
  void Plain(Json&& value) override {
    const std::string* reason = UnreadableReason(value);
    trace_ += (reason ? "?(" + *reason + ")" : value.ToString()) + " ";
  }
  std::unique_ptr<JsonFiller> Open(bool isObject, int) override {
    trace_ += isObject ? "{ " : "[ ";
    return std::make_unique<Recorder>(trace_);
  }
  void Fail(const JsonError& error) override { trace_ += "fail(" + std::string(error.what()) + ") "; }
  void Close() override { trace_ += "close "; }
  std::string Step() const override { return {}; }

 private:
  std::string& trace_;
};

}  // namespace

// Damage reaches a filler as events, so that what reads a text straight into its records meets it as a document's
// reader meets the marks.
TEST(ReadJsonApartInto, DamageAndACutArriveAsEvents) {
  const struct {
    std::string_view Text;
    std::string_view Trace;
    bool Whole;
  } cases[] = {
      {R"({"a":1,"b":x,"c":2})", "{ a:1 b:?(no JSON value) c:2 close ", true},
      // A value is handed over only once what follows shows it whole.
      {R"({"a":1 2,"c":3})", "{ a:?(a value followed by what is no separator) c:3 close ", true},
      {R"({"a":[1,[2,"c":3})", "{ a:[ 1 [ 2 fail(a list or object that is not closed) c:3 close ", true},
      {R"({"a":{"b":[1}},"c":3})", "{ a:{ b:[ fail(a list or object that is not closed) close c:3 close ", true},
      // A list or object that was closed, and proves damaged only after.
      {R"({"a":[1] x,"c":3})", "{ a:[ 1 close fail(a value followed by what is no separator) c:3 close ", true},
      // A cut closes what is open; the number that it ends in may have lost its last digits.
      {R"({"a":[1,2,3)", "{ a:[ 1 2 close close ", false},
  };
  for (const auto& [text, trace, whole] : cases) {
    std::string events;
    Recorder root(events);
    const JsonApart read = ReadJsonApartInto(text, JsonShape::Whole(), root);
    EXPECT_EQ(events, trace) << text;
    EXPECT_EQ(read.Whole, whole) << text;
    EXPECT_TRUE(read.Value.IsNull());
  }
}

}  // namespace lw
