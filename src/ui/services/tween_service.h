#pragma once

#include "engine/container/inject.h"
#include "engine/tween/tween.h"
#include "framework/events/event_bus.h"
#include "framework/events/game_events.h"

namespace lw {

// Stops every tween where it stands when the game scene is reloaded.
class TweenService {
 public:
  LW_INJECT(TweenService(IEventBus& bus, IDisposer& disposer)) {
    bus.OnEvent<ReloadGameSceneEvent>().Subscribe(disposer, [] { KillAllTweens(); });
  }
};

}  // namespace lw
