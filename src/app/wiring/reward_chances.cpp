#include "rewards/chances/reward_chances.h"
#include "app/wiring.h"
#include "engine/container/container.h"
#include "framework/views/view_bindings.h"

namespace lw {

// The odds of a draw, opened by whoever offers the draw.
void WireRewardChances(Wiring& wiring) {
  wiring.Bind(Phase::FeaturePanels, [](Container& game) {
    BindViewContext<RewardChancesPanelView, RewardChancesPanelInstaller>(game, "reward_chances/panel");
  });
  wiring.Create(Phase::FeaturePanels, [](Container& game) {
    OpenViewContextOn<RewardChancesPanelInstaller, OpenRewardChancesPanelCommand>(game);
  });
}

}  // namespace lw
