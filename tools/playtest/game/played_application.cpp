#include "playtest/game/played_application.h"

#include "app/dev/devtools.h"

namespace lw {

std::unique_ptr<IPlayedGame> PlayedApplication::Start(const EngineOptions& options) {
  return std::make_unique<PlayedApplication>(options);
}

PlayedApplication::PlayedApplication(const EngineOptions& options)
    : application_(options, options.Build == BuildKind::Development ? &WireDevtools : nullptr) {}

}  // namespace lw
