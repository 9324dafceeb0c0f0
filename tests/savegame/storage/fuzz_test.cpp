#include <cmath>
#include <cstdlib>

#include "engine/core/random.h"
#include "engine/json/json.h"
#include "savegame/migrations/migrators.h"
#include "savegame/model/savegame_progress.h"
#include "savegame/model/selected_savegame_service.h"
#include "savegame/storage/storage_fixture.h"

namespace lw {
namespace {

// Damages stored savegames: in their bytes, or by removing and replacing values, in any version that they pass through.
class SaveMangler {
 public:
  std::string Next() {
    Json document = Json::Parse(StoredSave(
        Pick({"version_001", "version_010_untouched", "version_034", "version_090", "version_162", "version_163"})));
    Age(document);
    if (OneIn(6)) return MangleBytes(document.ToString());
    for (int changes = random_.Range(1, 4); changes > 0; --changes) MangleValue(document);
    return document.ToString();
  }

 private:
  bool OneIn(int count) { return random_.Range(0, count) == 0; }
  int Below(size_t count) { return random_.Range(0, static_cast<int>(count)); }
  const char* Pick(std::initializer_list<const char*> choices) { return choices.begin()[Below(choices.size())]; }

  void Age(Json& document) {
    const int stored = document.At("Version").AsInt();
    const int target = random_.Range(stored, stored < 34 && OneIn(2) ? 34 : Savegame::CurrentVersion);
    if (stored < 34) MigrateFromVersion001().Migrate(document, stored, std::min(target, 34));
    if (target > 34) MigrateFromVersion034().Migrate(document, std::max(stored, 34), target);
  }

  std::string MangleBytes(std::string text) {
    if (OneIn(3)) return text.substr(0, Below(text.size()));
    for (int changes = random_.Range(1, 4); changes > 0; --changes)
      text[Below(text.size())] = static_cast<char>(Below(256));
    return text;
  }

  static void Collect(Json& value, std::vector<Json*>& all) {
    all.push_back(&value);
    if (value.IsArray()) {
      for (Json& element : value.Elements()) Collect(element, all);
    } else if (value.IsObject()) {
      for (JsonMember& member : value.Members()) Collect(member.Value, all);
    }
  }

  void MangleValue(Json& document) {
    std::vector<Json*> all;
    Collect(document, all);
    Json& victim = *all[Below(all.size())];
    if (victim.Size() > 0 && OneIn(2)) {
      victim.RemoveIf([skip = Below(victim.Size())](Json&) mutable { return skip-- == 0; });
    } else if (victim.IsArray() || OneIn(4)) {
      const Json other = *all[Below(all.size())];
      (victim.IsArray() ? victim.Append(nullptr) : victim) = other;
    } else {
      victim = Json::Parse(Pick({"null", "true", "0", "-1", "0.5", "16", "1000", "2147483647", "-2147483648",
                                 "9223372036854775807", "-9223372036854775808", "1e308", "-1e308", "\"\"", "\"{0}\"",
                                 "\"9999-12-31T23:59:59-23:59\"", "[]", "{}", "[null]"}));
    }
  }

  RandomSource random_{1};
};

}  // namespace

// LODEWORKS_FUZZ_ROUNDS makes a long run of it, best under the sanitizers.
TEST_F(SavegameStorage, ADamagedFileIsEitherPlayedOrKept) {
  const char* rounds = std::getenv("LODEWORKS_FUZZ_ROUNDS");
  const std::string kept = std::string(Local) + ".refused-1";
  SaveMangler mangler;
  for (int round = rounds ? std::atoi(rounds) : 100; round > 0; --round) {
    const std::string text = mangler.Next();
    SCOPED_TRACE(text);
    Put(Local, text);
    const Savegame& savegame = Start();
    ASSERT_EQ(Stored(Stored(Local) ? Local : kept), text);
    ASSERT_FALSE(diagnostics_->Logged("FATAL"));
    EXPECT_TRUE(project_->Resolve<ISelectedSavegameService>().SelectedMine().Selected);
    EXPECT_TRUE(std::isfinite(SavegameProgress(savegame, identity_).TotalProgressValue()));

    // Whatever was accepted must load again once it has been saved.
    const std::string saved = TextOf(savegame);
    files::Remove(folder_.File(kept));
    files::Remove(folder_.File(Local));
    Put(Local, saved);
    ASSERT_EQ(Start().Id, Json::Parse(saved).At("Id").AsString());
    files::Remove(folder_.File(Local));
    *diagnostics_ = {};
  }
}

}  // namespace lw
