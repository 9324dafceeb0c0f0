/*
 * Checks that filling a record while its text is still being parsed gives the same result as
 * parsing the text into a document first and reading that. ThroughTheDocument and AsItParses each
 * take one of the two ways and reduce what happened to an Outcome of plain strings, so values,
 * errors and cut lists compare directly. The shape passed in decides how many entries the lists of
 * Shaft keep, and from which end.
 */
#include "engine/json/json_stream.h"

#include <gtest/gtest.h>

#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/json/json_shape.h"

namespace lw {
namespace {

enum class Ore { Coal, Gold };

struct Seam {
  // A default other than zero shows in the written record, so an entry given as {} differs from
  // one whose Depth was read as 0.
  int Depth = 7;
  std::string Name;
  std::vector<std::string> Marks;
  LW_FIELDS(Depth, Name, Marks)
};

struct Shaft {
  // Where the first entries are kept, a Log of 1 to 7 keeps 1, 2 and 3. Lists not named here, such
  // as Notes, fall under the number given to ShapeOf.
  static constexpr ListBound ListBounds[] = {{"Seams", 2}, {"Log", 3}};
  std::vector<Seam> Seams;
  std::vector<int> Log;
  std::optional<Seam> Spare;
  std::shared_ptr<Seam> Shared;
  std::map<int, Seam> ByLevel;
  std::map<std::string, std::vector<int>> Tags;
  Json Raw;
  Ore Kind = Ore::Coal;
  float Speed = 1.5f;
  std::vector<std::vector<int>> Grid;
  std::vector<Json> Notes;
  std::vector<std::shared_ptr<Seam>> Pointers;
  LW_FIELDS(Seams, Log, Spare, Shared, ByLevel, Keyed("_tags", Tags), Raw, Kind, Speed, Grid, Notes, Pointers)
};

// The last entries of the log are kept, as a stored record keeps its newest.
struct KeepingLast : ReaderBounds {
  // Record is ignored: the field name alone decides, and Seams still keeps its first two entries.
  template <class Record>
  static constexpr bool KeepsLast(std::string_view field) {
    return field == "Log";
  }
};

struct Outcome {
  std::string Read;  // the record as it was read, or the error that reading it gave
  std::vector<std::string> Cuts;
};

template <class Shape>
Outcome ThroughTheDocument(std::string_view text, const JsonShape& shape) {
  Outcome outcome;
  const Json::CutList cut = [&](const std::string& path, const std::string& why) {
    outcome.Cuts.push_back(path + ": " + why);
  };
  try {
    Shape value{};
    // Cuts are told during the parse, so those told before an error stay in the outcome and are
    // compared too.
    ReadJson(Json::Parse(text, shape, cut), value);
    outcome.Read = ToJsonText(value);
  } catch (const JsonError& error) {
    outcome.Read = std::string(error.what()) + " @" + std::to_string(error.Line());
  }
  return outcome;
}

template <class Shape>
Outcome AsItParses(std::string_view text, const JsonShape& shape) {
  Outcome outcome;
  const Json::CutList cut = [&](const std::string& path, const std::string& why) {
    outcome.Cuts.push_back(path + ": " + why);
  };
  try {
    Shape value{};
    // An error may be returned or thrown; both are written in the same form, message then line.
    const std::optional<JsonError> wrong = ReadJsonText(text, value, shape, cut);
    outcome.Read = wrong ? std::string(wrong->what()) + " @" + std::to_string(wrong->Line()) : ToJsonText(value);
  } catch (const JsonStreamGivesUp&) {
    // The fresh outcome drops any cuts told before the reader gave up.
    return {"gave up", {}};
  } catch (const JsonError& error) {
    outcome.Read = std::string(error.what()) + " @" + std::to_string(error.Line());
  }
  return outcome;
}

// Whatever the text, reading it as it parses gives what reading its document gives: the same values, the same error
// with its path and line, the same lists told as cut.
TEST(JsonStream, ReadsWhatTheDocumentReads) {
  const std::string texts[] = {
      R"({})",
      R"({"Seams":[{"Depth":3,"Name":"a","Marks":["x","y"]},null,{"Name":"b"}],"Log":[1,2]})",
      R"({"Seams":[{},{},{},{"Depth":"deep"}],"Log":[1,2,3,4,5,6,7]})",
      R"({"Seams":[{"Depth":1},{"Depth":"deep"}]})",
      R"({"Seams":[{"Depth":"x"},{"Depth":"y"}]})",
      R"({"Spare":{"Depth":2},"Shared":{"Name":"s"},"Pointers":[null,{"Depth":4}]})",
      R"({"Spare":null,"Shared":null,"Raw":{"a":[1,{"b":null}],"c":"d"}})",
      R"({"ByLevel":{"3":{"Depth":9},"x":{}},"_tags":{"a":[1],"b":[]}})",
      R"({"ByLevel":{"1":{"Depth":1},"1":{"Name":"n"}}})",
      R"({"_tags":{"a":[1,"2"]}})",
      R"({"Kind":1,"Speed":1e300,"Grid":[[1,2],[3]],"Notes":[1,"a",[2],{"b":3}]})",
      R"({"Kind":"Silver"})",
      R"({"Seams":{"Depth":1}})",
      R"({"Seams":[[1]]})",
      R"({"Spare":[1,2]})",
      R"({"Log":[1,{"a":1},3]})",
      R"({"Depth":1,"Unknown":{"a":[1,2,{"deep":[[[]]]}]},"Log":[9]})",
      R"({"Spare":{"Depth":1,"Name":"a"},"Spare":{"Name":"b"}})",
      R"({"Spare":{"Depth":"x"},"Spare":{"Depth":2}})",
      R"({"Spare":{"Depth":2},"Spare":null})",
      R"({"Log":[1,2],"Log":"x","Seams":[{"Depth":"y"}]})",
      "{\n\"Seams\":[\n{\"Depth\":\n\"x\"}]}",
      R"({"Grid":[[1],[2,"x"]]})",
      R"([1,2])",
      R"(3)",
      R"(null)",
      R"({"Seams":[{"Depth":1}],)",
      R"({"Seams":[{"Depth":1}]} x)",
      R"({"Log":[1,2,3,4]// a comment
})",
      R"({"Speed":"fast","Raw":{"a":6.}})",
  };
  const JsonShape& first = ShapeOf<Shaft, 4>();
  const JsonShape& last = ShapeOf<Shaft, 4, KeepingLast>();
  for (const std::string& text : texts) {
    for (const JsonShape* shape : {&first, &last, &JsonShape::Whole()}) {
      const Outcome expected = ThroughTheDocument<Shaft>(text, *shape);
      // Not const, because the one permitted case below takes over the expected outcome; giving up
      // anywhere else leaves "gave up" here and fails the comparison.
      Outcome streamed = AsItParses<Shaft>(text, *shape);
      // Only a list that keeps its last entries, of which one did not read, is left to the document.
      if (streamed.Read == "gave up" && shape == &last && text.find(R"("Log":[1,{"a":1},3])") != text.npos)
        streamed = expected;
      EXPECT_EQ(streamed.Read, expected.Read) << text;
      EXPECT_EQ(streamed.Cuts, expected.Cuts) << text;
    }
  }
}

TEST(JsonStream, KeepsTheLastEntriesOfALongListAndTellsTheCut) {
  std::string text = R"({"Log":[)";
  for (int entry = 0; entry < 1000; ++entry) text += std::to_string(entry) + (entry == 999 ? "]}" : ",");
  // Log is bounded to 3, so 1000 entries lose 1000 - 3 = 997, the values 0 to 996.
  const Outcome streamed = AsItParses<Shaft>(text, ShapeOf<Shaft, 4, KeepingLast>());
  EXPECT_NE(streamed.Read.find(R"("Log":[997,998,999])"), std::string::npos) << streamed.Read;
  EXPECT_EQ(streamed.Cuts, std::vector<std::string>{"/Log: left out the 997 oldest entries, before the last 3"});
}

TEST(JsonStream, RefusesTextsNestedTooDeepWhereNothingReadsThem) {
  // The object around the arrays adds a level, so MaxDepth brackets pass the limit by one. Shaft
  // has no member Unknown, so depth must be counted even while a value is skipped.
  const std::string deep = R"({"Unknown":)" + std::string(Json::MaxDepth, '[') + std::string(Json::MaxDepth, ']') + "}";
  EXPECT_EQ(AsItParses<Shaft>(deep, ShapeOf<Shaft>()).Read, ThroughTheDocument<Shaft>(deep, ShapeOf<Shaft>()).Read);
  // The comparison above would also hold if both ways accepted the text, so the message is checked
  // as well.
  EXPECT_NE(AsItParses<Shaft>(deep, ShapeOf<Shaft>()).Read.find("nested deeper"), std::string::npos);
}

}  // namespace
}  // namespace lw
