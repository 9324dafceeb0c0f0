#include "framework/contexts/level.h"

#include "engine/container/container.h"
#include "engine/core/frame_loop.h"
#include "framework/contexts/sub_context.h"
#include "framework/events/dispatcher.h"
#include "framework/events/event_bus.h"
#include "utility/logging/logger.h"

namespace lw {

IDisposer& RequestNewDisposer(Container& level, DisposerType type) {
  if (!level.Parent()) {
    level.BindInstance(GlobalBus());
    level.BindSingle<ReactiveDispatcher>();
    level
        .BindPerInjectee<ILogger>([](Container& asker, const std::string& injectee) -> ILogger& {
          return QORLogger::Factory().CreateLogger(asker, injectee);
        })
        .Needs<>();
    level
        .BindPerInjectee<ICustomLifecycle>([](Container& asker, const std::string&) -> ICustomLifecycle& {
          return CustomLifecycle::Create(asker.Resolve<IDisposer>());
        })
        .Needs<IDisposer>();
  }
  IDisposer& disposer = level.Instantiate<Disposer>(type);
  level.BindInstance(disposer);
  level.BindSingle<SubContextFactory>();
  return disposer;
}

// What a level ticks is known once it has initialized, so a hook that would find nothing to tick is left out of the
// frames. Most levels tick nothing of a kind, and an empty hook still costs its cold reads every frame.
void StartLevel(Container& level) {
  level.Initialize();
  if (level.HasFixedTickables()) FrameLoop::Add(level, FramePhase::FixedUpdate, [&level] { level.FixedTick(); });
  if (level.HasTickables()) FrameLoop::Add(level, FramePhase::Update, [&level] { level.Tick(); });
  if (level.HasLateTickables()) FrameLoop::Add(level, FramePhase::LateUpdate, [&level] { level.LateTick(); });
}

}  // namespace lw
