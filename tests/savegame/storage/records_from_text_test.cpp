#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "engine/files/files.h"
#include "engine/json/mapping.h"
#include "savegame/model/records.h"
#include "savegame/model/savegame.h"
#include "savegame/storage/savegame_json.h"
#include "support/source_path.h"

namespace lw {
namespace {

struct Envelope {
  Savegame& Data;
  LW_FIELDS(Keyed("Id", Data.Id), Data, Keyed("Version", Data.Version))
};

struct Read {
  std::string Records;  // the records written again, or the error that reading them gave
  std::vector<std::string> Cuts;
};

Read FromTheDocument(const std::string& text) {
  Read read;
  const Json::CutList cut = [&](const std::string& path, const std::string& why) { read.Cuts.push_back(path + why); };
  Savegame savegame;
  Envelope envelope{savegame};
  try {
    ReadJson(Json::Parse(text, SavegameFileShape(), cut), envelope);
    read.Records = JsonSerializer().Serialize(savegame).value_or("");
  } catch (const JsonError& error) {
    read.Records = error.what();
  }
  return read;
}

Read FromTheText(const std::string& text) {
  Read read;
  const Json::CutList cut = [&](const std::string& path, const std::string& why) { read.Cuts.push_back(path + why); };
  try {
    std::optional<ReadRecords> records = ReadSavegameRecords(text, cut);
    // The fetcher reads the document instead, as of an entry that did not read in a list that keeps its last.
    if (!records) return read.Cuts.empty() ? FromTheDocument(text) : Read{"told its cuts and gave up", {}};
    read.Records =
        records->Wrong ? records->Wrong->what() : JsonSerializer().Serialize(*records->Savegame).value_or("");
  } catch (const JsonError& error) {
    read.Records = error.what();
  }
  return read;
}

// The same text with `value` in place of the first plain value of `key`, or `before` just before that key.
std::string WithFirst(std::string text, const std::string& key, const std::string& value,
                      const std::string& before = "") {
  const size_t at = text.find("\"" + key + "\":");
  if (at == std::string::npos) return text;
  if (!before.empty()) return text.insert(at, before);
  const size_t from = at + key.size() + 3;
  const size_t to = text.find_first_of(",}]", from);
  return text.replace(from, to - from, value);
}

// Every savegame of this version that the tests play, and the same with a member that no record has, a value of the
// wrong type and a member that comes twice, reads from its text as from its document: the same records, the same error,
// the same lists cut.
TEST(SavegameRecordsFromText, ReadAsTheDocumentReads) {
  int files = 0;
  for (const auto& entry : std::filesystem::directory_iterator(SourcePath("tests/saves"))) {
    if (entry.path().extension() != ".json") continue;
    const std::string text = files::Read(entry.path().string());
    if (StoredSavegameVersion(text) != Savegame::CurrentVersion || text.find_first_not_of(" \n") == text.npos ||
        text[text.find_first_not_of(" \n")] != '{')
      continue;
    ++files;
    const std::string variants[] = {
        text,
        WithFirst(text, "Mines", "", R"("Unknown":[[1,{"a":2}]],"Unknown2":"x",)"),
        WithFirst(text, "Mines", "", R"("Mines":{"a":1},)"),
        WithFirst(text, "Level", R"("high")"),
        WithFirst(text, "Level", R"([1,2])"),
        WithFirst(text, "Id", "7"),
        WithFirst(text, "GrantedTransactionIds", "", R"("GrantedTransactionIds":["a",3],)"),
    };
    if (Json::IsWellFormed(text)) {
      EXPECT_TRUE(ReadSavegameRecords(text, [](const std::string&, const std::string&) {})) << entry.path();
    }
    for (const std::string& variant : variants) {
      const Read expected = FromTheDocument(variant);
      const Read streamed = FromTheText(variant);
      EXPECT_EQ(streamed.Records, expected.Records) << entry.path();
      EXPECT_EQ(streamed.Cuts, expected.Cuts) << entry.path();
    }
  }
  EXPECT_GE(files, 5);
}

}  // namespace
}  // namespace lw
