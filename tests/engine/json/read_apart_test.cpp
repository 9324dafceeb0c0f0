#include "engine/json/read_apart.h"

#include "engine/json/json_apart.h"
#include "engine/json/json_shape.h"
#include "engine/json/read_apart_text.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace lw {
namespace {

struct Crate {
  static constexpr ListBound ListBounds[] = {{"Nuggets", 2}};
  std::string Name;
  std::vector<int> Nuggets;
  LW_FIELDS(Name, Nuggets)
};

struct Cart {
  static constexpr ListBound ListBounds[] = {{"Crates", 3}, {"Tags", 1}};
  std::vector<Crate> Crates;
  std::optional<std::vector<std::string>> Tags;
  std::shared_ptr<Crate> Spare;
  std::vector<int> Unnamed;
  LW_FIELDS(Crates, Tags, Spare, Unnamed)
};

struct Misses {
  void operator()(const std::string& path, const std::string& reason) { Lines.push_back(path + ": " + reason); }
  std::vector<std::string> Lines;
};

Json Crate3(const std::string& name) {
  return Json::Object({{"Name", name}, {"Nuggets", Json::Array({1, 2, 3})}});
}

const Json Overfull = Json::Object({{"Crates", Json::Array({Crate3("a"), Crate3("b"), Crate3("c"), Crate3("d")})},
                                    {"Tags", Json::Array({"x", "y"})},
                                    {"Spare", Crate3("s")},
                                    {"Unnamed", Json::Array({1, 2, 3, 4, 5})}});

// Each list keeps what its record names for it, at every depth and behind optional and shared fields, one miss a list
// cut; a list that no record names keeps the limits' bound when read apart, and all of itself when read whole.
TEST(ReadApart, EveryListKeepsTheBoundItsRecordNames) {
  Cart apart;
  Misses apartMisses;
  ReadApart(Overfull, apart, {.MaxEntries = 4}, apartMisses);
  Cart whole = FromJson<Cart>(Overfull);
  Misses wholeMisses;
  CutToBounds(whole, wholeMisses);

  for (const Cart* cart : {&apart, &whole}) {
    ASSERT_EQ(cart->Crates.size(), 3u);
    for (const Crate& crate : cart->Crates) EXPECT_EQ(crate.Nuggets, (std::vector<int>{1, 2}));
    EXPECT_EQ(cart->Tags, std::vector<std::string>{"x"});
    ASSERT_TRUE(cart->Spare);
    EXPECT_EQ(cart->Spare->Nuggets.size(), 2u);
  }
  EXPECT_EQ(apart.Unnamed.size(), 4u);
  EXPECT_EQ(whole.Unnamed.size(), 5u);

  const std::vector<std::string> common = {"/Crates/0/Nuggets: left out 1 entries past the first 2",
                                           "/Crates/1/Nuggets: left out 1 entries past the first 2",
                                           "/Crates/2/Nuggets: left out 1 entries past the first 2"};
  for (const std::string& line : common) {
    EXPECT_NE(std::ranges::find(apartMisses.Lines, line), apartMisses.Lines.end()) << line;
    EXPECT_NE(std::ranges::find(wholeMisses.Lines, line), wholeMisses.Lines.end()) << line;
  }
  EXPECT_EQ(apartMisses.Lines.size(), 7u) << testing::PrintToString(apartMisses.Lines);
  EXPECT_EQ(wholeMisses.Lines.size(), 6u) << testing::PrintToString(wholeMisses.Lines);
  EXPECT_NE(std::ranges::find(apartMisses.Lines, "/Unnamed: left out 1 entries past the first 4"),
            apartMisses.Lines.end());
}

// A parse of the reader's shape builds only what the reader reads: a list past its bound is counted, not built, and an
// unknown member is skipped, however large. Reading what it built gives what reading the whole text gives, with the
// same lines.
TEST(ReadApart, AShapedParseBuildsOnlyWhatIsRead) {
  Json overfull = Overfull;
  overfull.At("Crates").At(size_t{1}).Set("Name", Json::Array({1, 2}));
  overfull.At("Crates").At(size_t{1}).Set("Nuggets", Json::Array({1}));
  overfull.At("Crates").At(size_t{2}).Set("Unknown", Json::Array({Json::Object()}));
  std::string unknown = R"({"Unknown":[)";
  for (int entry = 0; entry < 100'000; ++entry) unknown += "{},";
  const std::string text =
      unknown + "0],\"Big\":" + std::string(50, '[') + std::string(50, ']') + "," + overfull.ToString().substr(1);

  Cart whole;
  Misses wholeMisses;
  ReadApart(Json::Parse(text), whole, {.MaxEntries = 4}, wholeMisses);
  Misses shapedMisses;
  const Json shaped = Json::Parse(text, ShapeOf<Cart, 4>(), std::ref(shapedMisses));
  Cart fromShaped;
  ReadApart(shaped, fromShaped, {.MaxEntries = 4}, shapedMisses);

  EXPECT_EQ(ToJsonText(fromShaped), ToJsonText(whole));
  std::ranges::sort(wholeMisses.Lines);
  std::ranges::sort(shapedMisses.Lines);
  EXPECT_EQ(shapedMisses.Lines, wholeMisses.Lines);
  EXPECT_EQ(wholeMisses.Lines.size(), 7u) << testing::PrintToString(wholeMisses.Lines);
  EXPECT_EQ(shaped.ToString(),
            R"({"Crates":[{"Name":"a","Nuggets":[1,2]},{"Name":[],"Nuggets":[1]},{"Name":"c","Nuggets":[1,2]}],)"
            R"("Tags":["x"],"Spare":{"Name":"s","Nuggets":[1,2]},"Unnamed":[1,2,3,4]})");
}

// Bounds that keep the last crates of a cart, and the first of every other list.
struct NewestCrates {
  template <class Record>
  static constexpr size_t Of(std::string_view field, size_t otherwise) {
    return detail::BoundOf<Record>(field, otherwise);
  }
  template <class Record>
  static constexpr bool KeepsLast(std::string_view field) {
    return field == "Crates";
  }
};

// A list whose shape keeps its last entries builds only those, however long it is, in every reader of a shape; where
// everything is built, its bound holds all the same, and what no record names is built whole.
TEST(ReadApart, AListThatKeepsItsLastEntriesBuildsOnlyThose) {
  Json cart = Overfull;
  Json crates = Json::Array();
  for (char name = 'a'; name <= 'z'; ++name) crates.Append(Crate3(std::string(1, name)));
  cart.Set("Crates", std::move(crates));
  cart.Set("Unknown", Json::Array({1, Json::Object({{"Deep", 2}})}));
  const std::string text = cart.ToString();
  const JsonShape& shape = ShapeOf<Cart, SIZE_MAX, NewestCrates>();
  const std::string newest =
      R"([{"Name":"x","Nuggets":[1,2]},{"Name":"y","Nuggets":[1,2]},{"Name":"z","Nuggets":[1,2]}])";
  const std::string cratesCut = "/Crates: left out the 23 oldest entries, before the last 3";

  struct Reader {
    const char* Name;
    bool BuildsEverything;
    std::function<Json(Misses&)> Read;
  };
  const auto apart = [&](JsonApartBuilds builds, Misses& misses) {
    JsonApart read = ReadJsonApart(text, shape, builds);
    for (const auto& [path, reason] : read.LeftOut) misses(path, reason);
    EXPECT_EQ(read.Damaged, 0u);
    return std::move(read.Value);
  };
  const std::vector<Reader> readers = {
      {"shaped parse", false, [&](Misses& misses) { return Json::Parse(text, shape, std::ref(misses)); }},
      {"parse within bounds", true,
       [&](Misses& misses) { return Json::ParseWithinBounds(text, shape, std::ref(misses), JsonShape::Whole()); }},
      {"read apart", false, [&](Misses& misses) { return apart(JsonApartBuilds::WhatTheShapeNames, misses); }},
      {"read apart whole", true, [&](Misses& misses) { return apart(JsonApartBuilds::Everything, misses); }},
  };
  for (const Reader& reader : readers) {
    Misses misses;
    const Json read = reader.Read(misses);
    EXPECT_EQ(read.At("Crates").ToString(), newest) << reader.Name;
    EXPECT_EQ(read.At("Tags").ToString(), R"(["x"])") << reader.Name;
    EXPECT_EQ(read.Has("Unknown"), reader.BuildsEverything) << reader.Name;
    if (reader.BuildsEverything) {
      EXPECT_EQ(read.At("Unknown"), cart.At("Unknown")) << reader.Name;
    }
    EXPECT_NE(std::ranges::find(misses.Lines, cratesCut), misses.Lines.end())
        << reader.Name << testing::PrintToString(misses.Lines);
  }
}

// A record that keeps one member raw for a later reader, and another raw for none.
struct Shipment {
  static constexpr RawMember RawMembers[] = {{"Load", ReadLaterAs<Cart>}};
  Json Load;
  Json Note;
  LW_FIELDS(Load, Note)
};

// A raw member that its record names a later reader for is built as far as that reader looks, with a line for each list
// cut at a bound that the reader's records name; one named for no reader is built whole.
TEST(ReadApart, ARawMemberIsBuiltAsFarAsItsLaterReaderLooks) {
  Json cart = Overfull;
  cart.Set("Unknown", Json::Array({Json::Object(), Json::Object()}));
  const Json note = Json::Object({{"Any", Json::Array({1, Json::Object({{"Thing", 2}})})}});
  const std::string text = Json::Object({{"Load", cart}, {"Note", note}}).ToString();

  Misses cuts;
  const Json shaped = Json::Parse(text, ShapeOf<Shipment>(), std::ref(cuts));
  EXPECT_EQ(shaped.At("Note"), note);
  EXPECT_FALSE(shaped.At("Load").Has("Unknown"));
  EXPECT_EQ(shaped.At("Load").At("Unnamed").Size(), 5u);  // unbounded, as reading it whole keeps it
  const Cart later = FromJson<Cart>(shaped.At("Load"));
  Cart whole = FromJson<Cart>(cart);
  Misses wholeCuts;
  CutToBounds(whole, wholeCuts);
  EXPECT_EQ(ToJsonText(later), ToJsonText(whole));
  // The same lists cut, with the same lines, the path rooted at the record that keeps the member.
  for (std::string& line : wholeCuts.Lines) line = "/Load" + line;
  std::ranges::sort(wholeCuts.Lines);
  std::ranges::sort(cuts.Lines);
  EXPECT_EQ(cuts.Lines, wholeCuts.Lines);
  EXPECT_EQ(cuts.Lines.size(), 6u);
}

}  // namespace
}  // namespace lw

namespace lw {
namespace {

struct Lode {
  static constexpr ListBound ListBounds[] = {{"Finds", 2}};
  int Grade = 1;
  std::string Ore = "coal";
  std::vector<int> Finds;
  LW_FIELDS(Grade, Ore, Finds)
};

struct Site {
  static constexpr ListBound ListBounds[] = {{"Seams", 3}};
  int Cash = 0;
  int Level = 7;
  std::vector<int> Mines;
  std::vector<Lode> Seams;
  std::optional<Lode> Spare;
  std::map<std::string, int> Tags;
  Json Raw;
  std::shared_ptr<lw::Crate> Box;
  LW_FIELDS(Cash, Level, Mines, Seams, Spare, Tags, Raw, Keyed("Crate", Box))
};

// A value in each place where damage may stand: a plain member, a list's entry, a record's member within a list, a
// map's entry, a raw member and the top.
constexpr std::string_view SiteText =
    R"({"Cash":5,"Level":@,"Mines":[1,@,3],"Seams":[{"Grade":2,"Ore":@,"Finds":[4,5,6]},{"Grade":@},{},{},{}],)"
    R"("Spare":{"Finds":[@]},"Tags":{"a":1,"b":@},"Raw":[@,{"x":1}],"Crate":{"Name":@},"Name":"x","Other":{"a":[@]}}@)";

std::string WithDamage(std::string_view damage, std::size_t at) {
  std::string text(SiteText);
  for (std::size_t place = 0, found = text.find('@'); found != std::string::npos; found = text.find('@', found)) {
    const std::string_view put = place++ == at ? damage : (found + 1 == text.size() ? "" : "1");
    text.replace(found, 1, put);
    found += put.size();
  }
  return text;
}

struct Reading {
  std::string Record;
  std::vector<std::string> Misses;
  bool operator==(const Reading&) const = default;
};

template <class Read>
Reading ReadWith(const Read& read) {
  Reading reading;
  Site site;
  site.Level = 9;  // what the caller held stays where nothing reads
  read(site, [&](const std::string& path, const std::string& why) { reading.Misses.push_back(path + ": " + why); });
  reading.Record = ToJson(site).ToString();
  return reading;
}

}  // namespace

// Reading straight into the record reads what reading the document of the text would, with the same misses, for every
// kind of damage in every place, a cut anywhere, and the bounds of the limits and of the records.
TEST(ReadApartText, ReadsWhatReadingTheDocumentReads) {
  const std::vector<std::string_view> damages = {"]",
                                                 "[\"x\"]]",
                                                 "[1]]",
                                                 "1]",
                                                 "{}}",
                                                 "[{",
                                                 "[\"\"",
                                                 "{\"a\"",
                                                 "\"",
                                                 "\"a\"\"b\"",
                                                 "{\"a\":\"b\"}//",
                                                 "6.",
                                                 "1e400",
                                                 "x",
                                                 "[1,2",
                                                 "{\"a\":1",
                                                 "}",
                                                 "\"\\u12\"",
                                                 "[[[[[[[[1]]]]]]]]",
                                                 "null",
                                                 "{}",
                                                 "[]"};
  std::vector<std::string> texts;
  const std::size_t places = std::ranges::count(SiteText, '@');
  for (std::string_view damage : damages)
    for (std::size_t at = 0; at < places; ++at) texts.push_back(WithDamage(damage, at));
  const std::string whole = WithDamage("", places);
  for (std::size_t cut = 0; cut <= whole.size(); ++cut) texts.push_back(whole.substr(0, cut));
  texts.push_back("");
  texts.push_back("[1,2]");
  texts.push_back(std::string(300, '[') + "1");
  for (const ReadApartLimits& limits :
       {ReadApartLimits{}, ReadApartLimits{.MaxEntries = 2, .RecordEntriesApart = true}}) {
    const JsonShape& shape = limits.MaxEntries == 2 ? ShapeOf<Site, 2>() : ShapeOf<Site, 1000>();
    for (const std::string& text : texts) {
      const Reading expected =
          ReadWith([&](Site& site, auto miss) { ReadApart(ReadJsonApart(text, shape).Value, site, limits, miss); });
      JsonApart found;
      const Reading straight =
          ReadWith([&](Site& site, auto miss) { found = ReadApartText(text, shape, site, limits, miss); });
      const JsonApart document = ReadJsonApart(text, shape);
      EXPECT_EQ(straight, expected) << text;
      EXPECT_EQ(found.Damaged, document.Damaged) << text;
      EXPECT_EQ(found.DamageByKind, document.DamageByKind) << text;
      EXPECT_EQ(found.LeftOut, document.LeftOut) << text;
      EXPECT_EQ(found.Whole, document.Whole) << text;
      EXPECT_EQ(found.OpenPath, document.OpenPath) << text;
    }
  }
}

}  // namespace lw
