#include "devtools/options_container.h"

#include "framework/events/game_events.h"

namespace lw {

DebugOption& AbstractDebugOptionsContainer::AddAction(std::string name, Action run) {
  return AddShortcut(std::move(name), {.Run = std::move(run)});
}

DebugOption& AbstractDebugOptionsContainer::AddShortcut(std::string name, DebugOption original) {
  original.Category = category_;
  original.DisplayName = name;
  original.Name = std::move(name);
  return options_.emplace_back(std::move(original));
}

void AbstractDebugOptionsContainer::SafeReloadGame() {
  Publish<ReloadGameSceneEvent>();
}

}  // namespace lw
