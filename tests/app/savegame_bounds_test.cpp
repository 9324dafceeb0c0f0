#include <algorithm>

#include "engine/files/files.h"
#include "engine/json/json.h"
#include "savegame/storage/savegame_json.h"
#include "support/game_test.h"
#include "support/log_lines.h"
#include "support/source_path.h"

namespace lw {
namespace {

size_t LinesWith(const std::vector<std::string>& lines, std::string_view text) {
  return std::ranges::count_if(lines, [text](const std::string& line) { return line.find(text) != line.npos; });
}

// The richest savegame without its second mine, and with a text that brings it to a little under the length that a
// start reads.
std::string JustUnderTheBoundWithAMineMissing() {
  Json document = Json::Parse(files::Read(SourcePath("tests/saves/everything.json")));
  Json& mines = document.At("Data").At("Mines");
  Json rest = Json::Array();
  for (size_t index = 0; index < mines.Size(); ++index) {
    if (mines.At(index).At("MineNumber").AsDouble() != 2) rest.Append(mines.At(index));
  }
  mines = std::move(rest);
  const size_t length = document.ToString().size();
  document.FindPointer("/Data/PlayerData")->Set("AdditionalData", std::string(MaxSavegameSize - 200 - length, 'x'));
  return document.ToString();
}

// The start adds the missing mine back, and mends the text past its bound, so the savegame is far shorter than a start
// reads: it is played, every save writes it, the player reads of no failure, and the next start plays the same.
class SavegameBounds : public GameTest {};

TEST_F(SavegameBounds, ASavegameThatGrewPastItsBoundsIsSavedMended) {
  options_.AllowErrors = true;
  const auto logged = std::make_shared<LogLines>();
  QORLogger::Factory().AddLogger(logged);
  files::Replace(dataFolder_.File("savegame.json"), JustUnderTheBoundWithAMineMissing());
  const std::string played =
      "state /Data/Resources/SuperCash == 9007199254740992\nstate /Data/Mines/31/MineNumber == 2\n"
      "state /Data/PlayerData/AdditionalData == \"\"";
  Play("ready\n" + played + "\nwait 40\nback\nwait 3\nno \"Progress Not Saved\"\nwait 300");
  EXPECT_EQ(LinesWith(logged->Lines, "PlayerData/AdditionalData held a text of"), 1u);
  EXPECT_EQ(LinesWith(logged->Lines, "that a start reads"), 0u);
  Restart();
  EXPECT_LT(files::Read(dataFolder_.File("savegame.json")).size(), size_t{1} << 20);
  EXPECT_LT(files::Read(dataFolder_.File("savegame_bkp.json")).size(), size_t{1} << 20);
  Play("ready\n" + played);
}

}  // namespace
}  // namespace lw
