#include <fmt/core.h>

#include <filesystem>

#include "engine/core/engine_log.h"
#include "engine/files/files.h"
#include "support/game_test.h"
#include "support/rounds.h"
#include "support/save_mangler.h"
#include "support/source_path.h"

namespace lw {
namespace {

class DamagedSavegame : public GameTest {
 protected:
  // With every field written out, and with what some play leaves behind.
  Json Played(const std::string& name) {
    UseSavegame(name);
    Play("ready\nmonkey 150");
    Restart();
    return Json::Parse(files::Read(dataFolder_.File("savegame.json")));
  }

  void PlayFrom(const Json& savegame) {
    std::filesystem::remove_all(dataFolder_.Path());
    files::CreateFolder(dataFolder_.Path());
    files::Replace(dataFolder_.File("savegame.json"), savegame.ToString());
    CompositeDisposable listening;
    options_.EngineSetup.BeforeGame = [&listening] {
      EngineLog::Listen(listening, [](EngineLogType type, const std::string& message) {
        if (type == EngineLogType::Exception) ADD_FAILURE() << message;
      });
    };
    EXPECT_NO_THROW(Play("ready\nmonkey 40"));
    listening.Dispose();
    Restart();
  }
};

// The damage may be logged. But the mine opens, can be played and left, and no exception escapes on the way.
TEST_F(DamagedSavegame, StillGivesAPlayableGame) {
  const Json originals[] = {Played("boosted.json"), Played("map_first_continent.json"), Played("at_barrier.json")};
  options_.AllowErrors = true;
  SaveMangler mangler;
  for (int round = RoundsOr(12); round > 0; --round) {
    Json document = originals[round % std::size(originals)];
    for (int changes = mangler.Between(1, 8); changes > 0; --changes) {
      mangler.MangleMeaning(mangler.OneIn(3) ? document : document.At("Data").At("Mines"));
    }
    // A debt of super cash is kept as it is, and the monkey would report it.
    document.At("Data").At("Resources").Set("SuperCash", 500);
    SCOPED_TRACE(document.ToString());
    PlayFrom(document);
  }
}

// A file that does not parse, nested 200,000 deep in one place and holding a number beyond any in its first mine, is
// set aside once the first save writes what is played, and the same start goes on to play what reads of it: the mine
// opens, and the money beside stays.
TEST_F(DamagedSavegame, AFileSetAsideIsPlayedInTheSameStart) {
  options_.AllowErrors = true;
  Json document = Json::Parse(files::Read(SourcePath("tests/saves/decorations_fourth_mine.json")));
  const double superCash = document.At("Data").At("Resources").At("SuperCash").AsDouble();
  document.At("Data").At("Mines").At(size_t{0}).Set("PrestigeCount", 987654321);
  std::string text = document.ToString();
  text.replace(text.find("987654321"), 9, "1e400");
  text.replace(text.find(R"("Data":{)"), 8,
               R"("Data":{"Deep":)" + std::string(200'000, '[') + std::string(200'000, ']') + ",");
  files::Replace(dataFolder_.File("savegame.json"), text);
  Play("ready\nwait 31");
  EXPECT_TRUE(files::Exists(dataFolder_.File("savegame.json.refused-1")));
  Play(fmt::format("state /Data/Resources/SuperCash == {}\nstate /Data/Mines/0/PrestigeCount == 0", superCash));
}

}  // namespace
}  // namespace lw
