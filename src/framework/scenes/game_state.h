#pragma once

#include "engine/container/inject.h"
#include "engine/core/enum.h"
#include "engine/reactive/property.h"
#include "engine/reactive/subject.h"

namespace lw {

// After the first value, the other two alternate: one pair per build of the game scene.
LW_ENUM(GameState, LoadingProjectContext = 0, PreparingGameScene = 1, Initialized = 2);

// Whether the game scene is built.
class IGameStateProvider {
 public:
  virtual ~IGameStateProvider() = default;

  virtual ReadOnlyProperty<GameState> CurrentState() const = 0;
  virtual ReadOnlyProperty<bool> Initialized() const = 0;

  // A unit for each build that ends after the subscription.
  virtual Observable<Unit> OnInitialize() const = 0;
  // A unit for the first build of the run, then the end. A later subscriber only gets the end.
  virtual Observable<Unit> OnFirstGameStart() const = 0;
};

// For the game build alone.
class IGameStateUpdater {
 public:
  virtual ~IGameStateUpdater() = default;
  virtual void SetCurrentState(GameState state) = 0;
};

class GameStateService final : public Implements<IGameStateProvider, IGameStateUpdater> {
 public:
  LW_INJECT(GameStateService(IDisposer& disposer));

  ReadOnlyProperty<GameState> CurrentState() const override { return currentState_; }
  ReadOnlyProperty<bool> Initialized() const override { return initialized_; }
  Observable<Unit> OnInitialize() const override;
  Observable<Unit> OnFirstGameStart() const override { return onGameStarted_; }

  void SetCurrentState(GameState state) override { currentState_.Set(state); }

 private:
  ReactiveProperty<GameState> currentState_{GameState::LoadingProjectContext};
  ReadOnlyProperty<bool> initialized_;
  Subject<> onGameStarted_;
};

}  // namespace lw
