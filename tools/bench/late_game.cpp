#include "bench/late_game.h"

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <optional>

#include "engine/container/container.h"
#include "engine/files/files.h"
#include "engine/json/json.h"
#include "engine/platform/preferences_store.h"
#include "engine/runtime/window.h"
#include "framework/panels/open_panel_count.h"
#include "playtest/playtest.h"

namespace lw {
namespace {

void KeepFirstShafts(Json& savegame, int shafts) {
  const auto isDeeper = [shafts](const Json& record) { return record.At("Tier").AsInt() > shafts; };
  for (Json& mine : savegame.At("Data").At("Mines").Elements()) {
    if (!mine.At("Selected").AsBool()) continue;
    mine.At("Tier").At("Corridors").RemoveIf(isDeeper);
    mine.At("ManagerPool").At("Corridor").At("Assignments").RemoveIf(isDeeper);
  }
}

// The savegame that the benchmarks play: tests/saves/late.json, or LODEWORKS_BENCH_SAVEGAME, whose stand-in server
// file (NAME_standin.json beside it), if there is one, comes along.
std::filesystem::path BenchSavegame() {
  const char* chosen = std::getenv("LODEWORKS_BENCH_SAVEGAME");
  return chosen && *chosen ? chosen : LATE_SAVEGAME;
}

void CopyStandInSchedule(const std::filesystem::path& savegame, const std::string& folder) {
  std::filesystem::path schedule = savegame;
  schedule.replace_filename(savegame.stem().string() + "_standin.json");
  if (std::optional<std::string> staged = files::ReadIfExists(schedule.string())) {
    files::Replace(folder + "/standin_backend.json", *staged);
  }
}

}  // namespace

LateFolder::LateFolder(int shafts) : path_(SiblingPath("bench-data-XXXXXX")) {
  if (!mkdtemp(path_.data())) throw IoError("Cannot create " + path_);
  const std::filesystem::path source = BenchSavegame();
  Json savegame = Json::Parse(files::Read(source.string()));
  KeepFirstShafts(savegame, shafts);
  files::Replace(path_ + "/savegame.json", savegame.ToString());
  CopyStandInSchedule(source, path_);

  PreferencesStore preferences;
  preferences.Open(path_ + "/preferences.json");
  preferences.SetInt("GdprConsentProvided", 1);
  preferences.Save();
}

LateFolder::~LateFolder() {
  std::error_code ignored;
  std::filesystem::remove_all(path_, ignored);
}

LateGame::LateGame(const std::string& dataDir, bool damagedSavegame)
    : damagedSavegame_(damagedSavegame),
      application_(Options(dataDir)),
      player_(GetEngine(), [this] { GetWindow().PrepareFrame(); }) {
  AwaitMine();
}

EngineOptions LateGame::Options(const std::string& dataDir) {
  // No waiting for the screen, and a sound device that takes everything and plays nothing.
  setenv("SDL_RENDER_VSYNC", "0", true);
  setenv("ALSOFT_DRIVERS", "null", true);
  EngineOptions options = PlaytestOptions().EngineSetup;
  options.DataDir = dataDir;
  options.Headless = false;
  options.BeforeGame = [this] { log_.Start(); };
  return options;
}

void LateGame::RunFrame() {
  GetEngine().Step();
  GetWindow().PrepareFrame();
}

void LateGame::AwaitMine() {
  // The build's frames run without a pause, and those that wait for the window's first frame as quickly as they come.
  constexpr auto LongestStart = std::chrono::seconds(30);
  const auto giveUp = std::chrono::steady_clock::now() + LongestStart;
  while (std::chrono::steady_clock::now() < giveUp) {
    GetWindow().HandleEvents();
    GetEngine().Step();
    // As in the game's own loop, the frames of a busy build are not all drawn, nor those before the renderer is made;
    // the playable one is.
    const bool shown = GetWindow().ShowFrame();
    if (application_.IsReady()) {
      if (!shown) {
        GetWindow().PrepareFrame();
        GetWindow().PresentFrame();
      }
      if (damagedSavegame_) log_.TakeUnannounced();
      return RequireSound();
    }
  }
  RequireSound();
  throw Error("The mine does not load");
}

void LateGame::Settle() {
  constexpr int MostPanels = 10;
  const auto& panels = application_.ProjectContainer().Resolve<IOpenPanelCountService>();
  player_.Wait(1);
  for (int closed = 0; panels.OpenPanelCount().Value() > 0; ++closed) {
    if (closed == MostPanels) throw Error("A panel stays over the mine");
    player_.GoBack();
    player_.Wait(1);
  }
  player_.Wait(5);
}

void LateGame::RequireSound() {
  const std::vector<std::string> errors = log_.TakeUnannounced();
  if (!errors.empty()) throw Error("The game logged an error: " + errors.front());
}

std::string SiblingPath(const std::string& name) {
  return std::filesystem::read_symlink("/proc/self/exe").replace_filename(name);
}

}  // namespace lw
