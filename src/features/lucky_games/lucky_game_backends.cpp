/*
 * Feeds the server state's wheel and draw windows into reactive properties, keeping the wheels'
 * latest list aside so that lifting a block can publish it again.
 */
#include "features/lucky_games/lucky_game_backends.h"

#include "framework/lifetime/disposer.h"

namespace lw {

LuckyWheelBackend::LuckyWheelBackend(IInitialServerState& server, IDisposer& disposer) {
  server.LuckyWheels().Subscribe(disposer, [this](const std::optional<std::vector<LuckyWheelData>>& wheels) {
    if (!wheels) return;
    // Stored even while blocked, so that SetBlocked(false) publishes the newest list and not the
    // one from before the block.
    latest_ = *wheels;
    Publish();
  });
}

void LuckyWheelBackend::SetBlocked(bool blocked) {
  blocked_ = blocked;
  Publish();
}

void LuckyWheelBackend::Publish() {
  wheels_.SetValueAndForceNotify(blocked_ ? std::vector<LuckyWheelData>{} : latest_);
}

LuckyDrawBackend::LuckyDrawBackend(IInitialServerState& server, IDisposer& disposer) {
  server.LuckyDraws().Subscribe(disposer, [this](const std::optional<std::vector<LuckyDrawData>>& draws) {
    if (draws && !blocked_) draws_.SetValueAndForceNotify(*draws);
  });
}

}  // namespace lw
