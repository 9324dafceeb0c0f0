#include "engine/runtime/command_line.h"

#include <CLI/CLI.hpp>
#include <cstdio>

#include "engine/runtime/quit_signals.h"

namespace lw {

int RunProgram(int argc, char** argv, BuildKind build, Callback<void(const EngineOptions&)> play) {
  const char* name = build == BuildKind::Development ? "lodeworks-dev" : "lodeworks";
  EngineOptions options{.Build = build};
  CLI::App flags(
      "Lodeworks, an idle game about mines. The mouse is your finger, the wheel scrolls the mine and zooms the map, "
      "Escape goes back.",
      name);
  flags.add_option("--data-dir", options.DataDir, "Where the savegame is kept (default: $XDG_DATA_HOME/lodeworks)")
      ->type_name("DIR");
  flags
      .add_option("--backend", options.Backend,
                  "The game's server, an http or https address (default: $LODEWORKS_BACKEND, then BackendEndpoint in "
                  "$XDG_CONFIG_HOME/lodeworks/network_settings.json, then the one the game ships with)")
      ->type_name("URL")
      ->check(
          [](const std::string& address) {
            return address.starts_with("http://") || address.starts_with("https://") ? ""
                                                                                     : "not an http or https address";
          },
          "URL");
  try {
    flags.parse(argc, argv);
    CatchQuitSignals();
    play(options);
    return 0;
  } catch (const CLI::Success& help) {
    return flags.exit(help);
  } catch (const CLI::ParseError& error) {
    std::fprintf(stderr, "%s: %s (see --help)\n", name, error.what());
    return 2;
  } catch (const std::exception& error) {
    std::fprintf(stderr, "%s: %s\n", name, error.what());
    return 1;
  }
}

}  // namespace lw
