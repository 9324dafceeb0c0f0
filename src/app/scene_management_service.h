#pragma once

#include "engine/container/inject.h"
#include "engine/scene/node.h"
#include "engine/scene/routine.h"
#include "framework/lifetime/disposer.h"

namespace lw {

class IEventBus;
class IGameStateProvider;
class ILogger;
class ISavegameProvider;
class Wiring;

// Loads the scenes "Savegame" and "Game", each with its container level, behind the scene "LoadingScreen": at the
// start, on a ReloadGameSceneEvent (the game alone) and when another savegame becomes current (both). One chain runs at
// a time. Requests that arrive meanwhile fold into one more, in which a savegame reload wins.
class SceneManagementService {
 public:
  LW_INJECT(SceneManagementService(Container& project, const Wiring& wiring, ISavegameProvider& savegames,
                                   IGameStateProvider& gameState, IEventBus& bus, IDisposer& disposer,
                                   ILogger& logger));

  // Shows the loading screen, waits for the first savegame, and loads the two scenes.
  void InitializeGame() { Request(Chain::Start); }

  // From the start of a chain until its game scene is initialized.
  bool IsLoading() const { return loadingScreen_.Exists(); }
  // Null while no game scene is loaded.
  Container* GameContainer() const { return game_.Level; }

 private:
  // A later one includes the work of those before it.
  enum class Chain { None, GameReload, SavegameReload, Start };

  struct Scene {
    void Load(std::string name, Container& outerLevel, DisposerType type);
    void Unload();

    Handle<Node> Root;
    Container* Level = nullptr;
  };

  void Request(Chain chain);
  Routine RunRequestedChains();
  Routine Run(Chain chain);

  void LoadLoadingScreen();
  void UnloadLoadingScreenIfNeeded();
  void LoadSavegameScene();
  void LoadGameScene();

  Container& project_;
  const Wiring& wiring_;
  ISavegameProvider& savegames_;
  IEventBus& bus_;
  IDisposer& disposer_;
  ILogger& logger_;

  Handle<Node> loadingScreen_;
  Scene savegame_;
  Scene game_;
  Chain requested_ = Chain::None;
  bool isChainRunning_ = false;
  bool isReloadingTheSavegame_ = false;
};

}  // namespace lw
