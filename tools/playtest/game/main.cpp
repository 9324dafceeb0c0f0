/*
 * Turns the command line into options, reads a script and plays it against the real game. What a
 * flag can set at once goes straight into the options, while sprites and preferences become steps
 * that wait in BeforeGame until the engine starts the game. Failures travel as exceptions up to
 * main, which prints them and returns 1.
 */
#include <CLI/CLI.hpp>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <iterator>

#include "engine/assets/sprite.h"
#include "engine/core/strings.h"
#include "engine/platform/preferences_store.h"
#include "playtest/game/played_application.h"

namespace lw {
namespace {

// Wraps the steps added so far in a new one, so that they run in the order they were added. The
// first step finds none before it, hence the test.
void AddBeforeGame(EngineOptions& engine, Action step) {
  engine.BeforeGame = [earlier = std::move(engine.BeforeGame), step = std::move(step)] {
    if (earlier) earlier();
    step();
  };
}

// The preferences are open by the time the game starts, so a setting lands in the data folder's file as the game's
// own would, and stays for the later runs on that folder. A whole number is kept as one, as a switch is.
void StorePreference(const std::string& setting) {
  // Splits at the first equals sign, so "A=B=C" stores "B=C" under "A". The caller must have
  // checked that there is one, as DeclareFlags does.
  const std::size_t equals = setting.find('=');
  const std::string key = setting.substr(0, equals);
  const std::string value = setting.substr(equals + 1);
  PreferencesStore& store = PreferencesStore::Get();
  if (const std::optional<int> number = ParseInt(value)) {
    store.SetInt(key, *number);
  } else {
    store.SetString(key, value);
  }
  store.Save();
}

// Binds the flags to the caller's variables by reference, so these must outlive the parsing, which
// is what fills them. Now and Seed must already hold their defaults, because both are dereferenced
// here.
void DeclareFlags(CLI::App& flags, PlaytestOptions& options, std::optional<std::uint64_t>& shuffledWiring,
                  std::string& scriptFile) {
  EngineOptions& engine = options.EngineSetup;
  const auto setNow = [&engine](const std::string& text) {
    engine.Now = DateTime::ParseIso(text);
    if (!engine.Now) throw CLI::ValidationError("--now", "expected a time such as 2026-01-05T10:00:00Z");
  };
  const auto setSize = [&engine](const std::string& text) {
    const std::vector<std::string_view> sides = Split(text, 'x');
    engine.Width = ParseInt(sides.front()).value_or(0);
    engine.Height = ParseInt(sides.back()).value_or(0);
    // An unreadable side has become 0 and fails the minimum. The count of sides catches "540",
    // whose single number would otherwise serve as both width and height.
    if (sides.size() != 2 || std::min(engine.Width, engine.Height) < 1 ||
        std::max(engine.Width, engine.Height) > 8192) {
      throw CLI::ValidationError("--size", "expected a size such as 540x960");
    }
  };

  // Must come before the options, which take over these defaults as they are added. A repeated
  // flag then replaces the earlier one, except where take_all collects them.
  flags.option_defaults()->take_last();
  flags.add_option("--data-dir", engine.DataDir, "The game's data folder (default: a fresh temporary one)")
      ->type_name("DIR");
  flags
      .add_option_function<std::string>("--now", setNow, "When the game starts (default: " + engine.Now->ToIso() + ")")
      ->type_name("TIME");
  flags.add_option("--seed", *engine.Seed, "The seed of all chance (default: 1)")->type_name("N");
  flags.add_option_function<std::string>("--size", setSize, "The window's size (default: 540x960)")->type_name("WxH");
  flags.add_flag_callback(
      "--dev", [&engine] { engine.Build = BuildKind::Development; }, "Play the development build");
  flags.add_flag("--allow-errors", options.AllowErrors, "Do not fail when an error is logged");
  flags.add_option("--shots", options.ShotFolder, "Where `shot` writes (default: journey-shots beside playtest)")
      ->type_name("DIR");
  flags
      .add_option_function<std::vector<std::string>>(
          "--without-sprite",
          [&engine](const std::vector<std::string>& names) {
            // Copies the names, since the parser's list is gone by the time the step runs.
            AddBeforeGame(engine, [names] {
              for (const std::string& name : names) Sprite::Withhold(name);
            });
          },
          "Play as if the art lacked this sprite (may be given more than once)")
      ->type_name("NAME")
      ->take_all();
  flags
      .add_option_function<std::vector<std::string>>(
          "--preference",
          [&engine](const std::vector<std::string>& settings) {
            for (const std::string& setting : settings) {
              // Checked while parsing, so that a bad setting is refused before a game starts.
              // "KEY=" passes and stores an empty text.
              if (setting.find('=') == std::string::npos || setting.starts_with('=')) {
                throw CLI::ValidationError("--preference", "expected KEY=VALUE, such as StandIn.Store=Declines");
              }
            }
            AddBeforeGame(engine, [settings] {
              for (const std::string& setting : settings) StorePreference(setting);
            });
          },
          "Set a preference of the device before the game starts, such as StandIn.Store=Declines "
          "(may be given more than once)")
      ->type_name("KEY=VALUE")
      ->take_all();
  // Stays empty without the flag, which is not the same as a seed of 0.
  flags.add_option("--shuffle-wiring", shuffledWiring, "Wire the features in an order drawn from this seed")
      ->type_name("N");
  flags.add_option("SCRIPT", scriptFile, "The script, or - for standard input")->required();
}

std::string ReadScript(const std::string& name) {
  if (name == "-") return {std::istreambuf_iterator<char>(std::cin), {}};
  std::ifstream file(name);
  // On Linux a directory can be opened like a file and would then read as an empty script, so it
  // is refused by name.
  if (!file || std::filesystem::is_directory(name)) throw IoError("Cannot read the script " + name);
  return {std::istreambuf_iterator<char>(file), {}};
}

std::string MakeTemporaryFolder(IDisposer& owner) {
  std::string path = std::filesystem::temp_directory_path() / "lodeworks-playtest-XXXXXX";
  // Writes the unique name over the X's in place, so the path may be copied for the removal only
  // after this call.
  if (!mkdtemp(path.data())) throw IoError("Cannot create " + path);
  owner.OnDisposal([path] { std::filesystem::remove_all(path); });
  return path;
}

void PlayScript(PlaytestOptions options, std::optional<std::uint64_t> shuffledWiring, const std::string& scriptFile) {
  const std::string script = ReadScript(scriptFile);
  // Declared before the playtest and therefore destroyed after it, so the folder is not removed
  // under a running game.
  CompositeDisposable cleanUp;
  if (options.EngineSetup.DataDir.empty()) options.EngineSetup.DataDir = MakeTemporaryFolder(cleanUp);

  const auto start = [shuffledWiring](const EngineOptions& engine) -> std::unique_ptr<IPlayedGame> {
    return std::make_unique<PlayedApplication>(engine, shuffledWiring);
  };
  Playtest playtest(options, start, std::cout);
  playtest.Run(script, scriptFile == "-" ? "<stdin>" : scriptFile);
  playtest.Quit();
  // Only a warning: the exit status remains 0.
  for (const std::string& text : playtest.UnmetAnnouncements()) {
    std::cerr << "playtest: " << Quoted(text) << " was announced but never logged\n";
  }
}

}  // namespace
}  // namespace lw

int main(int argc, char** argv) {
  lw::PlaytestOptions options;
  // Found from the program's own location, so the working directory does not matter.
  options.ShotFolder = (std::filesystem::canonical("/proc/self/exe").parent_path() / "journey-shots").string();
  std::optional<std::uint64_t> shuffledWiring;
  std::string scriptFile;
  CLI::App flags("Plays Lodeworks by script, without a display. docs/playtest.md describes the commands.", "playtest");
  lw::DeclareFlags(flags, options, shuffledWiring, scriptFile);
  try {
    flags.parse(argc, argv);
    lw::PlayScript(options, shuffledWiring, scriptFile);
    return 0;
  } catch (const CLI::Success& help) {
    return flags.exit(help);
  } catch (const std::exception& error) {
    std::cerr << "playtest: " << lw::Trim(error.what()) << '\n';
    return 1;
  }
}
