#include "engine/runtime/command_line.h"

#include <CLI/CLI.hpp>
#include <cctype>
#include <cstdio>
#include <string>
#include <string_view>
#include <utility>

#include "engine/core/console.h"
#include "engine/runtime/quit_signals.h"

namespace lw {
namespace {

// What the terminal shows, from the most to the least.
constexpr std::pair<std::string_view, LogLevel> TerminalLevels[] = {
    {"trace", LogLevel::Trace},     {"debug", LogLevel::Debug}, {"info", LogLevel::Information},
    {"warning", LogLevel::Warning}, {"error", LogLevel::Error}, {"critical", LogLevel::Critical},
    {"none", LogLevel::None}};

// "trace, debug, ... or none", as the help and a wrong value name them.
std::string TerminalLevelNames() {
  std::string names;
  for (const auto& [name, level] : TerminalLevels) {
    if (!names.empty()) names += level == LogLevel::None ? " or " : ", ";
    names += name;
  }
  return names;
}

// A level's name, in any case, becomes its number, which the option then reads.
CLI::Validator TerminalLevelName() {
  return CLI::Validator(
      [](std::string& value) {
        std::string lowered = value;
        for (char& character : lowered)
          character = static_cast<char>(std::tolower(static_cast<unsigned char>(character)));
        for (const auto& [name, level] : TerminalLevels) {
          if (lowered == name) {
            value = std::to_string(static_cast<int>(level));
            return std::string();
          }
        }
        return "'" + value + "' is none of " + TerminalLevelNames();
      },
      "");
}

// This run's log beside those of the last few runs. Without one the game still plays, and says so.
void StartRunLog(const char* name) {
  const std::filesystem::path folder = DefaultStateFolder();
  const std::string failure = folder.empty() ? "neither XDG_STATE_HOME nor HOME is set" : Console::OpenRunLog(folder);
  if (!failure.empty()) {
    Console::Write(LogLevel::Warning, std::string(name) + ": no log file: " + failure);
    return;
  }
  Console::CatchFatalSignals();
  Console::WriteToRunLog(LogLevel::Information, std::string(name) + " " + LODEWORKS_VERSION + " started");
}

// The last line of a run that ended by itself, which a killed run lacks; the line before says why it failed.
int EndRunLog(const char* name, int status) {
  Console::WriteToRunLog(
      LogLevel::Information,
      status == 0 ? std::string(name) + " ended" : std::string(name) + " ended with status " + std::to_string(status));
  Console::CloseRunLog();
  return status;
}

// The options of a run: the savegame's folder, the server's address and what the terminal shows.
void AddOptions(CLI::App& flags, EngineOptions& options, LogLevel& terminalLevel) {
  flags.add_option("--data-dir", options.DataDir, "Where the savegame is kept (default: $XDG_DATA_HOME/lodeworks)")
      ->type_name("DIR");
  flags
      .add_option("--backend", options.Backend,
                  "The game's server, an http or https address (default: $LODEWORKS_BACKEND, then BackendEndpoint in "
                  "$XDG_CONFIG_HOME/lodeworks/network_settings.json; without any, a stand-in inside the game answers "
                  "and keeps its state in the data folder)")
      ->type_name("URL")
      ->check([](const std::string& address) {
        return address.starts_with("http://") || address.starts_with("https://") ? "" : "not an http or https address";
      });
  flags
      .add_option("--log-level", terminalLevel,
                  "What the terminal shows: " + TerminalLevelNames() + " (the log file keeps all that the game writes)")
      ->transform(TerminalLevelName())
      ->type_name("LEVEL");
}

}  // namespace

int RunProgram(int argc, char** argv, BuildKind build, Callback<void(const EngineOptions&)> play) {
  // First of all, so that a quit asked for while the log opens or the game loads still ends the run in order.
  CatchQuitSignals();
  const char* name = build == BuildKind::Development ? "lodeworks-dev" : "lodeworks";
  EngineOptions options{.Build = build};
  LogLevel terminalLevel = LogLevel::Trace;
  CLI::App flags(
      "Lodeworks, an idle game about mines. The mouse is your finger, the wheel scrolls the mine and zooms the map, "
      "Escape goes back. Progress is saved every minute and on quitting. The game's server, the shop and its other "
      "services are answered by stand-ins inside the game, which keep their state in the data folder; only an address "
      "that you give, such as the server's by --backend, is called. Each run's log is kept in "
      "$XDG_STATE_HOME/lodeworks (usually ~/.local/state/lodeworks).",
      name);
  AddOptions(flags, options, terminalLevel);
  flags.set_version_flag("--version", std::string(name) + " " + LODEWORKS_VERSION);
  try {
    flags.parse(argc, argv);
    Console::SetTerminalLevel(terminalLevel);
    StartRunLog(name);
    play(options);
    return EndRunLog(name, 0);
  } catch (const CLI::Success& help) {
    return flags.exit(help);
  } catch (const CLI::ParseError& error) {
    Console::Write(LogLevel::Critical, std::string(name) + ": " + error.what() + " (see --help)");
    return 2;
  } catch (const std::exception& error) {
    Console::Write(LogLevel::Critical, std::string(name) + ": " + error.what());
    return EndRunLog(name, 1);
  }
}

}  // namespace lw
