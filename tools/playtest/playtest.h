#pragma once

#include <iosfwd>
#include <memory>
#include <optional>
#include <string>

#include "engine/runtime/engine.h"
#include "playtest/log_watch.h"
#include "playtest/monkey.h"
#include "playtest/played_game.h"
#include "playtest/player.h"
#include "playtest/script_line.h"

namespace lw {

class Target;

struct PlaytestOptions {
  EngineOptions EngineSetup{.Headless = true, .Now = DateTime::FromCivil(2026, 1, 5, 10), .Seed = 1};
  bool AllowErrors = false;
  // Where `shot` writes. A shot's name is relative to it and stays inside it, so that a script cannot write over
  // sources or other files of the machine.
  std::string ShotFolder;
};

// One run of a game, played by script. docs/playtest.md describes the language.
class Playtest {
 public:
  using GameStarter = Callback<std::unique_ptr<IPlayedGame>(const EngineOptions&)>;

  // What the script prints goes to `output`.
  Playtest(PlaytestOptions options, const GameStarter& start, std::ostream& output);

  // Plays the lines, and may be called again with more. The first that fails throws PlaytestFailure, which gives the
  // line, the reason and what is on the screen.
  void Run(std::string_view script, std::string_view scriptName = "script");
  // The ordinary quit. It fails like a line when it logs an error.
  void Quit();

  IPlayedGame& Game() const { return *game_; }
  // What `expect-error` has announced in vain.
  std::vector<std::string> UnmetAnnouncements() const { return log_.UnmetAnnouncements(); }

 private:
  void RunLine(ScriptLine line);
  bool RunLooking(const std::string& command, ScriptLine& line);
  // Runs frames until the target is on screen; fails after that many seconds.
  void Await(const Target& target, double mostSeconds);
  std::string ShotPath(const std::string& name) const;
  bool RunPlaying(const std::string& command, ScriptLine& line);
  void AwaitReady();
  void GoHome();
  // Opens every screen within reach and prints the texts that run out of their room there.
  void RunSweep(ScriptLine& line);
  void CheckState(ScriptLine& line);
  void UseOption(ScriptLine& line);
  void CheckLog();

  PlaytestOptions options_;
  std::ostream& output_;
  LogWatch log_;
  std::unique_ptr<IPlayedGame> game_;
  std::optional<Player> player_;
  std::optional<Monkey> monkey_;
};

}  // namespace lw
