#pragma once

#include "app/wiring.h"
#include "engine/container/inject.h"
#include "engine/core/disposable.h"
#include "engine/scene/routine.h"

namespace lw {

class IEventBus;
class IEventMineAssetLoading;
class IGameStateUpdater;
class ILogger;
class LoadingProgressBarService;

// Builds the game level for the selected mine: one Phase a frame, with the features' steps in it, behind the loading
// bar. Until the mine is shown, the frames follow one another without a pause, and not all of them are drawn. An error
// stops the build where it is, and so does a request for the next reload.
class GameInitializer {
 public:
  LW_INJECT(GameInitializer(Container& game, const Wiring& wiring, IGameStateUpdater& gameState,
                            LoadingProgressBarService& loadingBar, IEventBus& bus, IDisposer& disposer,
                            ILogger& logger));

  void Start();

 private:
  Routine Initialize();
  Routine FirstFrame();
  void Build(Phase state);

  void CreateRoots();
  void SelectMine();
  IEventMineAssetLoading* EventMineToLoad();
  void ReachReadyPoint();

  Container& game_;
  const Wiring& wiring_;
  IGameStateUpdater& gameState_;
  LoadingProgressBarService& loadingBar_;
  IEventBus& bus_;
  IDisposer& disposer_;
  ILogger& logger_;
  Disposable busy_;
  int mineId_ = 0;
  bool isAbandoned_ = false;
};

}  // namespace lw
