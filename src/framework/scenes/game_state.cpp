/*
 * Derives a flag and two event streams from one state property, so setting the state drives them
 * all.
 */
#include "framework/scenes/game_state.h"

namespace lw {

GameStateService::GameStateService(IDisposer& disposer)
    : initialized_(currentState_.Select([](GameState state) { return state == GameState::Initialized; })
                       .ToReadOnlyProperty(disposer)) {
  OnInitialize().First().Subscribe(disposer, [this] {
    onGameStarted_.OnNext();
    onGameStarted_.OnCompleted();
  });
}

Observable<Unit> GameStateService::OnInitialize() const {
  // Without the skip, subscribing while the state is already Initialized would report a build that
  // ended earlier.
  return currentState_.SkipLatestValueOnSubscribe()
      .Where([](GameState state) { return state == GameState::Initialized; })
      .AsUnit();
}

}  // namespace lw
