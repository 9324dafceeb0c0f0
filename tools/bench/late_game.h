#pragma once

#include <string>

#include "app/application.h"
#include "playtest/log_watch.h"
#include "playtest/player.h"

namespace lw {

class Window;

// A fresh data folder with tests/saves/late.json (or the savegame that LODEWORKS_BENCH_SAVEGAME names) and the player's
// consent. It lies beside the program, because the system's temporary folder may be in memory, where flushing costs
// nothing.
class LateFolder {
 public:
  static constexpr int AllShafts = 30;

  // The open mine keeps only its first `shafts` shafts.
  explicit LateFolder(int shafts = AllShafts);
  LateFolder(const LateFolder&) = delete;
  ~LateFolder();

  const std::string& Path() const { return path_; }

 private:
  std::string path_;
};

// The real game in a real window, on a virtual clock, so that frames follow each other without a pause.
class LateGame {
 public:
  // Loads until the mine is playable. A damaged savegame's start logs errors as it reads the file, which it may.
  explicit LateGame(const std::string& dataDir, bool damagedSavegame = false);

  Application& App() { return application_; }
  Engine& GetEngine() { return application_.GetEngine(); }
  Window& GetWindow() { return GetEngine().GetWindow(); }
  // Its frames are batched, but not presented.
  Player& Hands() { return player_; }

  // One frame's logic, layout and batching.
  void RunFrame();
  // Runs frames as the game does, without its pauses, until the mine is playable and shown.
  void AwaitMine();
  // Closes the panels that cover the mine, and gives everybody time to get to work.
  void Settle();

  // Throws when the game has logged an error, since it may then have skipped some of its work.
  void RequireSound();

 private:
  EngineOptions Options(const std::string& dataDir);

  LogWatch log_;
  bool damagedSavegame_;
  Application application_;
  Player player_;
};

// The path of a program that was built beside this one.
std::string SiblingPath(const std::string& name);

}  // namespace lw
