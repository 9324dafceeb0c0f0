#include "engine/json/read_apart.h"

#include "engine/json/json_apart.h"
#include "engine/json/json_shape.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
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
       [&](Misses& misses) { return Json::ParseWithinBounds(text, shape, std::ref(misses)); }},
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
