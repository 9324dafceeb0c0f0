#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include "engine/files/files.h"
#include "engine/json/json.h"
#include "savegame/storage/partial_savegame.h"
#include "savegame/storage/storage_fixture.h"
#include "support/granted_in_document.h"
#include "support/log_lines.h"
#include "support/source_path.h"

namespace lw {
namespace {

// What a reading of a damaged savegame gives, with the id that a new game draws in place of one that did not read
// written as "<new id>", so that two readings compare.
struct WhatReads {
  std::string Records;
  std::vector<std::string> Lost;
  std::size_t Kept = 0;
  std::vector<std::string> Lines;

  bool operator==(const WhatReads&) const = default;
};

void PrintTo(const WhatReads& outcome, std::ostream* out) {
  *out << testing::PrintToString(outcome.Lost) << " kept " << outcome.Kept << "\n"
       << testing::PrintToString(outcome.Lines) << "\n"
       << outcome.Records.substr(0, 400);
}

std::string PutInPlace(std::string text, const std::string& what, const std::string& with) {
  const size_t at = text.find(what);
  EXPECT_NE(at, text.npos) << what;
  return at == text.npos ? text : text.replace(at, what.size(), with);
}

// Where the text that begins a value at `at` ends: a text, a list or object with what it holds, or a plain value.
size_t EndOfValue(const std::string& text, size_t at) {
  const auto endOfText = [&](size_t quote) {
    for (size_t c = quote + 1; c < text.size(); ++c) {
      if (text[c] == '\\')
        ++c;
      else if (text[c] == '"')
        return c + 1;
    }
    return text.size();
  };
  if (text[at] == '"') return endOfText(at);
  if (text[at] != '[' && text[at] != '{') return text.find_first_of(",]}", at);
  for (int depth = 0; at < text.size();) {
    const char c = text[at];
    if (c == '"') {
      at = endOfText(at);
      continue;
    }
    depth += c == '[' || c == '{' ? 1 : c == ']' || c == '}' ? -1 : 0;
    ++at;
    if (depth == 0) return at;
  }
  return at;
}

// The text with `value` in place of the value that follows the first `key`.
std::string WithValue(std::string text, const std::string& key, const std::string& value) {
  const size_t from = text.find(key);
  EXPECT_NE(from, text.npos) << key;
  if (from == text.npos) return text;
  const size_t at = from + key.size();
  return text.replace(at, EndOfValue(text, at) - at, value);
}

class DamagedReading : public SavegameStorage {
 protected:
  DamagedReading() { Start(); }

  // The reader of the game that started last. A savegame of this version migrates nowhere: it needs no migrations.
  const PartialSavegameReader& Reader() {
    if (readerOf_ != project_.get()) {
      Container& reading = project_->CreateChild("Reading");
      reading.BindSingle<PartialSavegameReader>();
      reader_ = &reading.Resolve<PartialSavegameReader>();
      readerOf_ = project_.get();
    }
    return *reader_;
  }
  void Write(const std::string& text) { files::Replace(folder_.File(Local), text); }

  static WhatReads Of(const std::optional<PartialSavegame>& read, std::vector<std::string> lines) {
    WhatReads outcome;
    outcome.Lines = std::move(lines);
    if (!read) return outcome;
    const std::string id = read->Savegame->Id;
    for (std::string& line : outcome.Lines) {
      if (const size_t at = line.find(id); at != line.npos) line.replace(at, id.size(), "<new id>");
    }
    outcome.Records = TextOf(*read->Savegame);
    if (const size_t at = outcome.Records.find(id); at != outcome.Records.npos)
      outcome.Records.replace(at, id.size(), "<new id>");
    outcome.Lost = read->Lost;
    outcome.Kept = read->Kept;
    return outcome;
  }

  WhatReads FromTheDocument(const std::string& text) {
    LogLines log;
    const std::optional<PartialSavegame> read = Reader().ReadFromDocument(text, log);
    return Of(read, log.Lines);
  }

  // Nothing where the text is left to the document's reading.
  std::optional<WhatReads> AsItComes(const std::string& text) {
    LogLines log;
    std::optional<std::optional<PartialSavegame>> read = Reader().ReadAsItComes(text, log);
    if (!read) {
      EXPECT_TRUE(log.Lines.empty()) << "a reading left to the document says nothing itself";
      return std::nullopt;
    }
    return Of(*read, log.Lines);
  }

  // Both readings of the text agree where it is read as it comes, and the granted store transactions gathered alone
  // are those of the document; gives whether it was read as it comes.
  bool ExpectTheSame(const std::string& text) {
    EXPECT_EQ(GrantedTransactionIdsIn(text), GrantedInTheDocument(text));
    const std::optional<WhatReads> streamed = AsItComes(text);
    if (streamed) {
      EXPECT_EQ(*streamed, FromTheDocument(text));
    }
    return streamed.has_value();
  }
  void ExpectTheSame(const std::string& text, bool asItComes) { EXPECT_EQ(ExpectTheSame(text), asItComes); }

 private:
  const PartialSavegameReader* reader_ = nullptr;
  const Container* readerOf_ = nullptr;
};

// Damage by structure, in a value, a record's member and a member at the top.
const std::string DamagedPlaces[] = {R"("Corridors":[{"Level":)", R"("Elevator":)", R"("Iaps":)"};
const std::string Damages[] = {
    "]",
    R"(["x"]])",
    "[1]]",
    "1]",
    "{}}",
    "[{",
    R"([""])",
    R"([""})",
    R"(["")",
    R"({"a")",
    R"("5"0")",
    R"(5")",
    "60/*a note*/",
    R"({"a":"b"}//)",
    "6.",
    "1e400",
    "[[[[",
    "}",
    "true",
    R"({"x":[1,{"y":2}]})",
    "null",
    R"("6")",
    // The later of two members holds, whether it reads or not.
    R"(4,"Level":"x")",
    R"("x","Level":3)",
    R"({},"Elevator":{"Level":9},"Iaps":{})",
};

// The damage table in a late game on one line, a member repeated and a cut anywhere: each is read as it comes, with
// the losses, lines, granted ids and kept values of the document's reading.
TEST_F(DamagedReading, ReadsTheDamageTableAsTheDocumentDoes) {
  Write(StoredSave("late"));
  const std::string late = TextOf(Start());
  for (const std::string& place : DamagedPlaces) {
    for (const std::string& damage : Damages) {
      SCOPED_TRACE(place + damage);
      ExpectTheSame(WithValue(late, place, damage), true);
    }
  }
  // A cut between the records, in a record that keeps what came before it, in an entry that it takes out, and in
  // the granted store transactions.
  std::vector<std::size_t> cuts = {late.size() / 2, late.size() - 1, late.size() - 2};
  for (const std::string& within : {std::string(R"("Corridors":[{"Level":)"), std::string(R"("Iaps":{)"),
                                    std::string(R"("GrantedTransactionIds":[)"), std::string(R"("Resources":{)")}) {
    const std::size_t at = late.find(within);
    ASSERT_NE(at, late.npos) << within;
    cuts.push_back(at + within.size() + 1);
  }
  for (const std::size_t length : cuts) {
    SCOPED_TRACE(length);
    ExpectTheSame(late.substr(0, length), true);
  }
}

// The same damage in the version before's file, which only the document's reading reads, since it migrates, costs
// what it costs in this version's: the same records, the same losses, and the granted ids of the document.
TEST_F(DamagedReading, ReadsTheDamageTableOfAnOlderVersionAsThisVersionsReadsIt) {
  Write(StoredSave("late"));
  const std::string late = TextOf(Start());
  const std::string current = R"("Version":)" + std::to_string(Savegame::CurrentVersion);
  const std::string older = R"("Version":)" + std::to_string(Savegame::CurrentVersion - 1);
  for (const std::string& place : DamagedPlaces) {
    for (const std::string& damage : Damages) {
      SCOPED_TRACE(place + damage);
      const std::string text = WithValue(late, place, damage);
      const std::string olderText = PutInPlace(text, current, older);
      EXPECT_EQ(GrantedTransactionIdsIn(olderText), GrantedInTheDocument(olderText));
      const WhatReads expected = FromTheDocument(text);
      const WhatReads read = FromTheDocument(olderText);
      EXPECT_FALSE(read.Records.empty());
      EXPECT_EQ(read.Records, expected.Records);
      EXPECT_EQ(read.Lost, expected.Lost);
    }
  }
}

// Texts in which the reading as it comes and the document's once parted.
TEST_F(DamagedReading, ReadsTextsThatOncePartedAsTheDocumentDoes) {
  const std::string texts[] = {
      // The records' reading closes the document before its version, which a reading of the version alone still finds.
      "{\"\"0\"Data\":{\"\":{\"\n\"PushSavegame\":{}}}[}\"Version\":166",
      // Damage within an envelope's member that no record reads is told as the document tells it.
      R"({"Id":{"a":[1,}},"Data":{"Resources":{"SuperCash":7}},"Version":166})",
      R"({"Id":"x","Data":{"Resources":{"SuperCash":7}},"Version":[{"a"}})",
      // Data twice: the later holds.
      R"({"Data":{"Resources":{"SuperCash":7}},"Data":{"Mines":[{"MineNumber":1}]},"Version":166})",
  };
  for (const std::string& text : texts) {
    SCOPED_TRACE(text);
    ExpectTheSame(text, true);
  }
}

// Every savegame that the tests play, as this version writes it once played, with damage that parses (values of the
// wrong type at every depth, records and lists of another kind, entries that do not read or whose id does not, a list
// past its bound, members that no record has, a member twice) and with damage to its syntax and cuts. Each is read as
// it comes, as the document reads it.
TEST_F(DamagedReading, ReadsEverySavegameAsTheDocumentDoes) {
  int files = 0;
  for (const auto& entry : std::filesystem::directory_iterator(SourcePath("tests/saves"))) {
    if (entry.path().extension() != ".json") continue;
    const std::string stored = files::Read(entry.path().string());
    if (StoredSavegameVersion(stored) == Savegame::CurrentVersion) {
      SCOPED_TRACE(entry.path().filename().string() + " as it is stored");
      ExpectTheSame(stored);
    }
    Write(stored);
    const std::string text = TextOf(Start());
    ++files;
    const Json document = Json::Parse(text);
    const auto edited = [&document](const std::string& pointer, const auto& edit) {
      Json copy = document;
      if (Json* at = copy.FindPointer(pointer); at && (!at->IsArray() || at->Size() > 0)) edit(*at);
      return copy.ToString();
    };
    const auto parsed = [](const char* json) { return Json::Parse(json); };
    const std::string variants[] = {
        text,
        edited("/Data/Mines",
               [&](Json& mines) {
                 Json first = mines.At(0);
                 first.Set("Elevator", Json::Array());
                 first.Set("Unknown", parsed(R"([[1,{"a":2}],"x"])"));
                 Json damaged = parsed(R"([7,null,[1],{"MineNumber":"x"},{"MineNumber":3,"Tier":"9"}])");
                 damaged.Append(std::move(first));
                 for (std::size_t mine = 1; mine < mines.Size(); ++mine) damaged.Append(mines.At(mine));
                 mines = std::move(damaged);
               }),
        edited("/Data/Mines/0/Tier/Corridors",
               [&](Json& corridors) {
                 const Json corridor = corridors.At(0);
                 for (int extra = 0; extra < 80; ++extra) {
                   Json more = corridor;
                   if (extra % 9 == 0) more.Set("Level", "x");
                   corridors.Append(std::move(more));
                 }
               }),
        edited("/Data/Resources", [&](Json& resources) { resources = parsed("[1,2]"); }),
        edited("/Data/Resources/WorldSkillpoints",
               [&](Json& points) { points = parsed(R"([1,"x",3,[4],5,6,7,8,9,10,11,12,13,14,15,16,17,18])"); }),
        edited("/Data/Resources/Gems",
               [&](Json& gems) { gems = parsed(R"([{"GemId":"x","GemAmount":2},{"GemAmount":"y"}])"); }),
        edited("/Data/Iaps", [&](Json& iaps) { iaps = "lots"; }),
        edited("/Data/Iaps",
               [&](Json& iaps) {
                 iaps.Set("GrantedTransactionIds", parsed(R"(["T-9","",7,"T-10",{"a":"T-11"}])"));
                 Json offers = Json::Array();
                 for (int offer = 0; offer < 1300; ++offer) offer % 97 == 1 ? offers.Append("x") : offers.Append(offer);
                 iaps.Set("VisualizedOffers", std::move(offers));
               }),
        edited("/Data/Skills", [&](Json& skills) { skills = parsed(R"({"a":1})"); }),
        edited("/Data", [&](Json& data) { data.Set("Unknown", parsed(R"({"Mines":[1,"x"],"b":[[[]]]})")); }),
        edited("/Id", [&](Json& id) { id = 7; }),
    };
    for (const std::string& variant : variants) {
      SCOPED_TRACE(entry.path().filename().string());
      ExpectTheSame(variant, true);
    }
    // A member twice, of which the later holds.
    if (text.find(R"("Mines":[)") != std::string::npos)
      ExpectTheSame(PutInPlace(text, R"("Mines":[)", R"("Mines":[7],"Mines":[)"), true);
    // Syntax damage and cuts at places through the whole text: where its data still reads as a record, it is read
    // as it comes.
    for (const std::size_t tenth : {1, 3, 5, 7, 9}) {
      const std::size_t at = text.size() * tenth / 10;
      SCOPED_TRACE(entry.path().filename().string() + " at " + std::to_string(at));
      for (const char* damage : {"]", "[{", "\"", "}}", ",,"}) ExpectTheSame(std::string(text).insert(at, damage));
      ExpectTheSame(text.substr(0, at), true);
    }
  }
  EXPECT_GE(files, 40);
}

// A top member run into the next one's key leaves no data to read as it comes: the document's reading decides.
TEST_F(DamagedReading, LeavesDataThatDoesNotReadAsARecordToTheDocument) {
  const std::string text = R"({
  "Id": "00000000-0000-4000-8000-000000004903",
  "Data"SuperCash": 20,
      "Gems": [{"GemId": 0, "GemAmount": -500}, {"GemId": 1, "GemAmount": 3}],
      "MineCashSavegames": [{"CashId": 1, "Cash": 5000}, {"CashId": 10000, "Cash": -500}],
      "WorldSkillpoints": [-500, 4, 0, 0, 0, 0]
    },
    "SkillTree": {"SkillBuildingBought": true, "SkillBranchesUnlocked": [0, 99]}
  },
  "Version": 166
}
)";
  ExpectTheSame(text, false);
}

}  // namespace
}  // namespace lw
