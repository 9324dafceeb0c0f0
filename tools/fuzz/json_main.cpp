// libFuzzer's entry for the readers of outside text: whatever the bytes, each reader returns, within the sanitizers'
// rules and the fuzzer's time and memory bounds. A crash, a hang or an escaped exception other than the one a reader
// documents is a finding.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "engine/json/json.h"
#include "engine/json/json_apart.h"
#include "engine/json/json_shape.h"
#include "engine/json/read_apart_text.h"

namespace {

void ReadStrictly(std::string_view text) {
  try {
    lw::Json::Parse(text);
  } catch (const lw::JsonError&) {
  }
  lw::Json::IsWellFormed(text);
  lw::Json::ParsePrefix(text);
}

// A record that reads a few members, one of them a bounded list of records, as a savegame's and an answer's readers do.
std::unique_ptr<lw::JsonShape> MakeRecordsShape() {
  using lw::JsonShape;
  std::vector<std::pair<std::string_view, std::unique_ptr<JsonShape>>> level, members;
  level.emplace_back("Level", JsonShape::Plain());
  members.emplace_back("Version", JsonShape::Plain());
  members.emplace_back("Data", JsonShape::Map(JsonShape::List(JsonShape::Record(std::move(level)), 8)));
  members.emplace_back("Ints", JsonShape::Map(JsonShape::Plain()));
  return JsonShape::Record(std::move(members));
}

const lw::JsonShape& RecordsShape() {
  static const std::unique_ptr<lw::JsonShape> shape = MakeRecordsShape();
  return *shape;
}

struct Level {
  int Level = 0;
  std::vector<std::string> Names;
  LW_FIELDS(Level, Names)
};

struct Records {
  static constexpr lw::ListBound ListBounds[] = {{"Levels", 8}};
  int Version = 0;
  std::vector<Level> Levels;
  std::optional<Level> Spare;
  std::map<std::string, int> Ints;
  LW_FIELDS(Version, Levels, Spare, Ints)
};

// Reading straight into the records must read what reading the document does, with the same misses.
void ReadStraight(std::string_view text) {
  const lw::ReadApartLimits limits{.MaxEntries = 4, .RecordEntriesApart = true};
  const lw::JsonShape& shape = lw::ShapeOf<Records, 4>();
  std::vector<std::string> viaDocument, straight;
  Records fromDocument, read;
  lw::ReadApart(lw::ReadJsonApart(text, shape).Value, fromDocument, limits,
                [&](const std::string& path, const std::string& why) { viaDocument.push_back(path + why); });
  lw::ReadApartText(text, shape, read, limits,
                    [&](const std::string& path, const std::string& why) { straight.push_back(path + why); });
  if (viaDocument != straight || lw::ToJson(fromDocument).ToString() != lw::ToJson(read).ToString()) std::abort();
}

// Of what the records' shape does not name, only the members of a few names, as an older savegame builds for its
// migration.
const lw::JsonShape& SomeMembers() {
  static const std::unique_ptr<lw::JsonShape> shape = lw::JsonShape::WholeOfMembers({"Level", "Names", "a", "b"});
  return *shape;
}

// Where the text parses and reads apart undamaged, both build the same document of the members named.
void ReadSomeMembers(std::string_view text) {
  const lw::JsonApart apart = lw::ReadJsonApart(text, RecordsShape(), lw::JsonApartBuilds::Everything, &SomeMembers());
  if (!apart.Whole || apart.Damaged > 0 || !lw::Json::IsWellFormed(text)) return;
  try {
    const lw::Json parsed = lw::Json::ParseWithinBounds(
        text, RecordsShape(), [](const std::string&, const std::string&) {}, SomeMembers());
    if (parsed.ToString() != apart.Value.ToString()) std::abort();
  } catch (const lw::JsonError&) {
  }
}

void ReadApart(std::string_view text) {
  lw::ReadJsonApart(text);
  lw::ReadJsonApart(text, RecordsShape());
  lw::ReadJsonApart(text, RecordsShape(), lw::JsonApartBuilds::Everything);
  ReadSomeMembers(text);
  ReadStraight(text);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string_view text(reinterpret_cast<const char*>(data), size);
  ReadStrictly(text);
  ReadApart(text);
  return 0;
}
