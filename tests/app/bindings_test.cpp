/*
 * Has each container from the game level out to the project check that its bindings can be met,
 * once the game is ready. The paths it reports are then searched for the levels and view contexts
 * that must be among them.
 */
#include <algorithm>

#include "engine/container/container.h"
#include "support/game_test.h"

namespace lw {
namespace {

class Bindings : public GameTest {
 protected:
  // The paths of the levels that Verify checked, from the game level out; what it found unmet fails the test.
  std::vector<std::string> VerifyFromTheGameLevelOut() {
    std::vector<std::string> checked;
    for (Container* level = &GameLevel(); level; level = level->Parent()) {
      try {
        std::ranges::copy(level->Verify(), std::back_inserter(checked));
      } catch (const UnmetDependenciesError& error) {
        // Reported without stopping, so the outer levels are still verified. A level that throws
        // adds no paths.
        ADD_FAILURE() << error.what();
      }
    }
    return checked;
  }
};

TEST_F(Bindings, WhatEveryLevelAndViewContextMakesFindsAllThatItNeeds) {
  Play("ready");
  const std::vector<std::string> checked = VerifyFromTheGameLevelOut();
  // Paths run from the inner level outwards. Further checked paths are no failure; only a missing
  // one is.
  for (const char* level : {
           "Game < Savegame < Project",
           "Savegame < Project",
           "Project",
           "SavegameLoading < Project",
           "MapInstaller < Game < Savegame < Project",
           "MapMineEnterInstaller < MapInstaller < Game < Savegame < Project",
           "PrestigePanelInstaller < Game < Savegame < Project",
           "GenericConfirmPopupInstaller < Game < Savegame < Project",
       }) {
    EXPECT_NE(std::ranges::find(checked, level), checked.end()) << level << " was not checked";
  }
}

}  // namespace
}  // namespace lw
