#include "support/game_test.h"

#include <filesystem>

#include "framework/events/event_bus.h"
#include "framework/events/game_events.h"
#include "framework/panels/open_panel_count.h"
#include "playtest/game/played_application.h"
#include "support/source_path.h"
#include "support/standin_schedule.h"

namespace lw {

// A test plays in a world where the stand-in server opens no lucky game, whose daily popups would cover what the test
// is about; the lucky games' own tests, the journeys and the monkey play with them.
GameTest::GameTest() {
  options_.EngineSetup.DataDir = options_.ShotFolder = dataFolder_.Path();
  WithoutLuckyGames(dataFolder_);
}

void GameTest::TearDown() {
  Restart();
}

void GameTest::UseSavegame(const std::string& name) {
  std::filesystem::copy_file(SourcePath("tests/saves/" + name), dataFolder_.File("savegame.json"),
                             std::filesystem::copy_options::overwrite_existing);
}

std::string GameTest::Play(std::string_view script) {
  output_.str("");
  Running().Run(script);
  return output_.str();
}

void GameTest::Reload() {
  GlobalBus().Publish(ReloadGameSceneEvent{});
  Play("wait 0.05\nready");
}

void GameTest::Restart(double secondsLater) {
  const std::unique_ptr<Playtest> ending = std::move(playtest_);
  if (!ending) return;
  options_.EngineSetup.Now = Clock::UtcNow().AddSeconds(secondsLater);
  // With the same seed, the next run would make the same ids again.
  ++*options_.EngineSetup.Seed;
  ending->Quit();
  EXPECT_EQ(ending->UnmetAnnouncements(), std::vector<std::string>()) << "were announced but never logged";
}

Application& GameTest::App() {
  return static_cast<PlayedApplication&>(Running().Game()).GetApplication();
}

Container& GameTest::GameLevel() {
  Container* level = App().GameContainer();
  if (!level) throw InvalidOperationError("There is no game level; play `ready` first");
  return *level;
}

int GameTest::OpenPanels() {
  return Resolve<IOpenPanelCountService>().OpenPanelCount().Value();
}

Playtest& GameTest::Running() {
  if (playtest_) return *playtest_;
  const auto start = [this](const EngineOptions& engine) -> std::unique_ptr<IPlayedGame> {
    return std::make_unique<PlayedApplication>(engine, shuffledWiring_);
  };
  playtest_ = std::make_unique<Playtest>(options_, start, output_);
  return *playtest_;
}

}  // namespace lw
