/*
 * Checks how records declared with LW_FIELDS are read from JSON and written back. Reread does the
 * whole round trip, so each expectation shows both what the reader accepted and the form the
 * writer gives it.
 */
#include <gtest/gtest.h>

#include <map>

#include "engine/core/ordered_map.h"
#include "engine/json/config.h"

namespace lw {
namespace {

LW_ENUM(Shade, Dark = 1, Light = 5);

struct Leaf {
  int Count = 7;
  LW_FIELDS(Count)
};

struct Tree {
  int64_t Big = 0;
  float Ratio = 0.5f;
  Shade Tone = Shade::Dark;
  std::string Name = "tree";
  std::optional<bool> Maybe;
  std::vector<std::shared_ptr<Leaf>> Leaves;
  std::map<Shade, std::vector<double>> ByShade;
  OrderedMap<std::string, Json> Extra;
  DateTime When;
  LW_FIELDS(Big, Ratio, Tone, Keyed("the name", Name), Maybe, Leaves, ByShade, Extra, When)
};

std::string Reread(const char* text) {
  return ToJsonText(FromJson<Tree>(Json::Parse(text)));
}

}  // namespace

TEST(JsonMapping, WritesWhatItRead) {
  // Big is 2^53 + 1, which a double cannot hold, so a detour through floating point would change
  // it.
  const char* text =
      R"({"Big":9007199254740993,"Ratio":2.0,"Tone":5,"the name":"oak","Maybe":false,"Leaves":[{"Count":1}],)"
      R"("ByShade":{"5":[0.1]},"Extra":{"z":[1],"a":null},"When":12})";
  EXPECT_EQ(Reread(text), text);
}

TEST(JsonMapping, IsLenientAboutShape) {
  // A null entry of Leaves is dropped while {} gives a default Leaf, and a null name keeps "tree".
  // Enum names are accepted as values and as map keys, but written as numbers.
  EXPECT_EQ(
      Reread(
          R"({"Big":3.0,"Tone":"Light","the name":null,"Unknown":1,"Leaves":[null,{}],"ByShade":{"Dark":[1]},"When":"1970-01-01"})"),
      R"({"Big":3,"Ratio":0.5,"Tone":5,"the name":"tree","Maybe":null,"Leaves":[{"Count":7}],)"
      R"("ByShade":{"1":[1.0]},"Extra":{},"When":621355968000000000})");
}

TEST(JsonMapping, AWrongTypeNamesItsPathAndLine) {
  try {
    Reread("{\"Leaves\": [{},\n{\"Count\": 1.5\n}]}");
    FAIL();
  } catch (const JsonError& error) {
    EXPECT_STREQ(error.what(), "/Leaves/1/Count: expected an integer but found 1.5");
    EXPECT_EQ(error.Line(), 2);
  }
  for (const char* text : {"[]", R"({"Tone":"Grey"})", R"({"Leaves":{}})", R"({"Maybe":0})", R"({"When":"soon"})"}) {
    EXPECT_THROW(Reread(text), JsonError) << text;
  }
  EXPECT_THROW(LoadConfig<Tree>("no_such_asset"), ContentError);
}

}  // namespace lw
