#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <sstream>

#include "engine/container/container.h"
#include "playtest/playtest.h"
#include "support/test_support.h"

namespace lw {

class Application;

// Runs the real game in the test's own process, on a data folder of its own, and plays it by script (docs/playtest.md).
// The game starts on first use. Whatever of the test subscribes to it must end before it does.
class GameTest : public testing::Test {
 protected:
  GameTest();
  // Quits the game, which fails the test if that logs an error.
  void TearDown() override;

  // Puts tests/saves/NAME in the data folder, for the next start.
  void UseSavegame(const std::string& name);

  // Gives what the lines print. A line that fails ends the test, with the reason and the screen.
  std::string Play(std::string_view script);
  void Wait(double seconds) { Play("wait " + std::to_string(seconds)); }
  // Builds the game scene anew, as a change of mine does.
  void Reload();
  // Quits. The next use starts the game again on the same folder, that much later.
  void Restart(double secondsLater = 60);

  // The game level exists from `ready` on, and is another one after each change of mine. Resolve looks there and in the
  // levels around it.
  IPlayedGame& Game() { return Running().Game(); }
  Application& App();
  Container& GameLevel();
  template <class T>
  T& Resolve() {
    return GameLevel().Resolve<T>();
  }
  int OpenPanels();

  // A test may change these before the game starts.
  TemporaryFolder dataFolder_;
  PlaytestOptions options_;
  // The features take their turns in an order drawn from this seed (app/wiring.h).
  std::optional<std::uint64_t> shuffledWiring_;

 private:
  Playtest& Running();

  std::ostringstream output_;
  std::unique_ptr<Playtest> playtest_;
};

}  // namespace lw
