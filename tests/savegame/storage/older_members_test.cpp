#include <gtest/gtest.h>

#include <filesystem>
#include <regex>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "engine/clock/clock.h"
#include "engine/core/random.h"
#include "engine/files/files.h"
#include "engine/json/json_apart.h"
#include "engine/json/json_shape.h"
#include "savegame/migrations/migrators.h"
#include "savegame/migrations/step_names.h"
#include "savegame/model/savegame.h"
#include "savegame/storage/savegame_json.h"
#include "support/source_path.h"

namespace lw {
namespace {

const Json::CutList Ignore = [](const std::string&, const std::string&) {};

// What the records of the file's shape read of a document migrated to this version, or the error that migrating gave.
std::string MigratedRecords(Json document) {
  Clock::UseVirtual(DateTime::FromCivil(2026, 1, 5, 10));
  Random::Seed(7);
  try {
    const int stored = document.At("Version").AsInt();
    if (stored < 34) MigrateFromVersion001().Migrate(document, stored, 34);
    MigrateFromVersion034().Migrate(document, std::max(stored, 34), Savegame::CurrentVersion);
  } catch (const std::exception& error) {
    return error.what();
  }
  return Json::Parse(document.ToString(), SavegameFileShape(), Ignore).ToString();
}

// The same text with `member` placed just before the first member `key`.
std::string WithBefore(std::string text, const std::string& key, const std::string& member) {
  const size_t at = text.find("\"" + key + "\":");
  return at == std::string::npos ? text : text.insert(at, member);
}

std::vector<std::string> OlderSaves() {
  std::vector<std::string> texts;
  for (const auto& entry : std::filesystem::directory_iterator(SourcePath("tests/saves"))) {
    if (entry.path().extension() != ".json") continue;
    std::string text = files::Read(entry.path().string());
    const std::optional<int> version = StoredSavegameVersion(text);
    if (version && *version < Savegame::CurrentVersion && Json::IsWellFormed(text)) texts.push_back(std::move(text));
  }
  return texts;
}

// Building only the members that a record or a step names changes nothing that a migration makes of an older
// savegame, also where it holds members that nothing names, at the top, in a record and within a list of records.
TEST(OlderSavegameMembers, MigrateAsTheWholeDocumentDoes) {
  const std::vector<std::string> saves = OlderSaves();
  ASSERT_GE(saves.size(), 8u);
  for (const std::string& text : saves) {
    const std::string variants[] = {
        text,
        WithBefore(text, "Version", R"("Unknown":[[1,{"Level":2,"Mines":[]}]],)"),
        WithBefore(text, "Level", R"("Unknown":{"Gold":3},"Unknown2":["x"],)"),
        WithBefore(text, "MineNumber", R"("Unknown":null,)"),
    };
    for (const std::string& variant : variants) {
      const Json whole = Json::ParseWithinBounds(variant, SavegameFileShape(), Ignore, JsonShape::Whole());
      const Json named = Json::ParseWithinBounds(variant, SavegameFileShape(), Ignore, OlderSavegameMembers());
      EXPECT_EQ(MigratedRecords(named), MigratedRecords(whole)) << variant.substr(0, 200);
      for (const char* built : {R"("Unknown":[)", R"("Unknown":{)", R"("Unknown2":[)"})
        EXPECT_EQ(named.ToString().find(built), std::string::npos) << built;
      // The reading apart builds the same document as the parse.
      const JsonApart apart =
          ReadJsonApart(variant, SavegameFileShape(), JsonApartBuilds::Everything, &OlderSavegameMembers());
      EXPECT_EQ(apart.Value.ToString(), named.ToString());
    }
  }
}

// What nothing names is not built, however deep, even where it holds names that something reads, but keeps its place
// with whether it held anything; what a step names is built, though no record has it now. The parse and the reading
// apart build alike.
TEST(OlderSavegameMembers, BuildOnlyWhatARecordOrAStepNames) {
  const std::string text =
      R"({"Version":90,"Data":{"Unknown":[[{"Level":1}],["a"]],"AvatarSavegame":{"Unknown":1,"Old":[{"Level":2}],)"
      R"("Empty":[{},[null]]},)"
      R"("Mines":[{"MineNumber":1,"Unknown":{"Level":3}}]}})";
  const std::string expected = R"({"Version":90,"Data":{"Unknown":true,"AvatarSavegame":{"Unknown":true,"Old":)"
                               R"([{"Level":2}],"Empty":null},"Mines":[{"MineNumber":1,"Unknown":true}]}})";
  const std::unique_ptr<JsonShape> envelope = JsonShape::RecordOf({{"Version", &JsonShape::Whole()}});
  const std::unique_ptr<JsonShape> named =
      JsonShape::WholeOfMembers({"Data", "AvatarSavegame", "Mines", "MineNumber", "Old", "Level"});
  EXPECT_EQ(Json::ParseWithinBounds(text, *envelope, Ignore, *named).ToString(), expected);
  EXPECT_EQ(ReadJsonApart(text, *envelope, JsonApartBuilds::Everything, named.get()).Value.ToString(), expected);
  // Damage within what is passed over costs nothing that is built.
  const std::string damaged = WithBefore(text, "AvatarSavegame", R"("Unknown3":[1,}],)");
  EXPECT_EQ(ReadJsonApart(damaged, *envelope, JsonApartBuilds::Everything, named.get()).Value.ToString(),
            WithBefore(expected, "AvatarSavegame", R"("Unknown3":true,)"));
}

// Every name that the steps' sources write as a text, whole or as a step of a JSON pointer, is one that an older
// savegame builds.
TEST(OlderSavegameMembers, TheRegistryHoldsEveryNameThatAStepUses) {
  const std::span<const std::string_view> registry = migration::NamesThatStepsUse();
  const std::set<std::string_view> known(registry.begin(), registry.end());
  const std::regex quoted(R"re("(/?[A-Za-z_][A-Za-z0-9_]*(?:/[A-Za-z0-9_]+)*)")re");
  int sources = 0;
  for (const auto& entry : std::filesystem::directory_iterator(SourcePath("src/savegame/migrations"))) {
    const std::string name = entry.path().filename().string();
    if (name.starts_with("step_names") || (entry.path().extension() != ".cpp" && entry.path().extension() != ".h"))
      continue;
    ++sources;
    const std::string text = files::Read(entry.path().string());
    for (auto match = std::sregex_iterator(text.begin(), text.end(), quoted); match != std::sregex_iterator();
         ++match) {
      std::stringstream steps((*match)[1].str());
      for (std::string step; std::getline(steps, step, '/');) {
        if (step.empty() || step.find_first_not_of("0123456789") == std::string::npos) continue;
        EXPECT_TRUE(known.contains(step)) << name << " uses \"" << step << "\", which step_names.cpp lacks";
      }
    }
  }
  EXPECT_GE(sources, 8);
}

}  // namespace
}  // namespace lw
