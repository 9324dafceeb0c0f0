/*
 * Builds and tears down the game's scenes in chains that are spread over frames. The events and
 * InitializeGame only leave a request; RunRequestedChains takes the one that is waiting and goes
 * on until none is left. A run shows the loading screen, waits for a savegame, unloads the old
 * levels from the inside out and builds the new ones. The screen goes once the game state reports
 * that it is initialized.
 */
#include "app/scene_management_service.h"

#include <algorithm>

#include "app/game_initializer.h"
#include "app/loading_screen.h"
#include "app/wiring.h"
#include "engine/scene/stage.h"
#include "framework/contexts/level.h"
#include "framework/events/game_events.h"
#include "framework/loading/loading_progress.h"
#include "framework/scenes/game_state.h"
#include "framework/views/view_bindings.h"
#include "savegame/model/savegame.h"
#include "savegame/model/savegame_provider.h"
#include "utility/logging/logger.h"

namespace lw {

SceneManagementService::SceneManagementService(Container& project, const Wiring& wiring, ISavegameProvider& savegames,
                                               IGameStateProvider& gameState, IEventBus& bus, IDisposer& disposer,
                                               ILogger& logger)
    : project_(project), wiring_(wiring), savegames_(savegames), bus_(bus), disposer_(disposer), logger_(logger) {
  bus.OnEvent<ReloadGameSceneEvent>().Subscribe(disposer, [this] {
    // A savegame reload publishes ReloadGameSceneEvent itself, in Run; without this check it would
    // ask for a second, needless reload of the game.
    if (!isReloadingTheSavegame_) Request(Chain::GameReload);
  });
  // The first savegame is skipped because the Start chain waits for it itself.
  savegames.Savegame().IfNotNull().Skip(1).Subscribe(disposer, [this] { Request(Chain::SavegameReload); });
  gameState.OnInitialize().Subscribe(disposer, [this] {
    if (!isChainRunning_) UnloadLoadingScreenIfNeeded();
  });
}

void SceneManagementService::Request(Chain chain) {
  // The values of Chain grow with the work they include, so a GameReload (1) that meets a waiting
  // SavegameReload (2) leaves it at 2.
  requested_ = std::max(requested_, chain);
  if (!std::exchange(isChainRunning_, true)) StartRoutine(disposer_, RunRequestedChains());
}

Routine SceneManagementService::RunRequestedChains() {
  while (requested_ != Chain::None) {
    try {
      // The request is cleared before the run, so one that arrives meanwhile is kept for the next
      // round of the loop.
      co_await Run(std::exchange(requested_, Chain::None));
    } catch (const std::exception& error) {
      logger_.Critical(error, "Can't load the savegame's scenes");
      ReportLoadFailure(bus_, error);
    }
    // An exception can leave Run before it clears the flag, and later game reloads would then be
    // ignored.
    isReloadingTheSavegame_ = false;
  }
  isChainRunning_ = false;
}

// The waits let whoever asked for the reload finish, and have the old scenes freed before the new ones are made.
Routine SceneManagementService::Run(Chain chain) {
  isReloadingTheSavegame_ = chain == Chain::SavegameReload;
  LoadLoadingScreen();
  do {
    co_await Wait::NextFrame();
  } while (!savegames_.Savegame().Value());

  if (isReloadingTheSavegame_) bus_.Publish<ReloadGameSceneEvent>();
  // What the old levels freed is given back; the first load has none.
  if (game_.Level) ReturnFreedMemoryAtFrameEnd();
  game_.Unload();
  if (chain != Chain::GameReload) savegame_.Unload();
  co_await Wait::NextFrame();

  // This also holds for a GameReload that follows a failed load of the savegame's level, which is
  // then tried again.
  if (!savegame_.Level) LoadSavegameScene();
  isReloadingTheSavegame_ = false;
  LoadGameScene();
}

void SceneManagementService::LoadLoadingScreen() {
  UnloadLoadingScreenIfNeeded();
  loadingScreen_ = Stage::Get().CreateScene("LoadingScreen");
  CreateView<AssetLoadingView>(project_, "loading/screen", *loadingScreen_);
}

void SceneManagementService::UnloadLoadingScreenIfNeeded() {
  if (loadingScreen_) loadingScreen_->Destroy();
}

void SceneManagementService::LoadSavegameScene() {
  savegame_.Load("Savegame", project_, DisposerType::Savegame);
  Container& level = *savegame_.Level;
  // The level shares ownership, because the provider may move on to another savegame before the level ends.
  level.BindInstance(*level.BindValue(savegames_.Savegame().Value()).Resolve());
  try {
    wiring_.RunBothPasses(Phase::Savegame, level);
    StartLevel(level);
  } catch (...) {
    // A half-built level must not stay, since Run takes a Level that is not null for a loaded
    // savegame.
    savegame_.Unload();
    throw;
  }
}

void SceneManagementService::LoadGameScene() {
  game_.Load("Game", *savegame_.Level, DisposerType::Game);
  game_.Level->Instantiate<GameInitializer>().Start();
}

void SceneManagementService::Scene::Load(std::string name, Container& outerLevel, DisposerType type) {
  Level = &outerLevel.CreateChild(name);
  Root = Stage::Get().CreateScene(std::move(name));
  RequestNewDisposer(*Level, type);
  Level->BindValue(SceneRoot{*Root});
}

void SceneManagementService::Scene::Unload() {
  // The pointer is cleared before the disposal, so GameContainer already gives null while the
  // level is being taken down.
  if (Level) std::exchange(Level, nullptr)->Dispose();
  if (Root) Root->Destroy();
}

}  // namespace lw
