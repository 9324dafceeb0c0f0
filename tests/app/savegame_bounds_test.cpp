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

// The start adds the missing mine back, and the savegame is then longer than a start would read. It is played, but no
// save writes it: the file keeps what it was, the player reads why, and the next start plays the same. The cloud cannot
// take it either, which the log says once a run.
class SavegameBounds : public GameTest {};

TEST_F(SavegameBounds, ASaveThatTheNextStartWouldRefuseKeepsTheFile) {
  options_.AllowErrors = true;
  const auto logged = std::make_shared<LogLines>();
  QORLogger::Factory().AddLogger(logged);
  const std::string text = JustUnderTheBoundWithAMineMissing();
  files::Replace(dataFolder_.File("savegame.json"), text);
  const std::string played =
      "state /Data/Resources/SuperCash == 9007199254740992\nstate /Data/Mines/31/MineNumber == 2";
  Play("ready\n" + played +
       "\nwait 40\nback\nwait 3\nsee \"Progress Not Saved\"\n"
       "see \"Your progress has grown too large to be saved.\"\ntap Ok\nwait 300");
  EXPECT_EQ(LinesWith(logged->Lines, "longer than the cloud can give back"), 1u);
  Restart();
  EXPECT_EQ(files::Read(dataFolder_.File("savegame.json")), text);
  EXPECT_FALSE(files::Exists(dataFolder_.File("savegame_bkp.json")));
  EXPECT_GE(LinesWith(logged->Lines, "longer than the 33554432 that a start reads"), 1u);

  Play("ready\n" + played);
}

}  // namespace
}  // namespace lw
