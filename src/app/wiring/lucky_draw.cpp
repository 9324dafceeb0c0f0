#include "app/wiring.h"
#include "engine/container/container.h"
#include "features/lucky_games/draw/lucky_draw_config.h"
#include "features/lucky_games/draw/lucky_draw_model.h"
#include "features/lucky_games/draw/lucky_draw_provider.h"
#include "features/lucky_games/draw/lucky_draw_tables.h"
#include "framework/contexts/config_binding.h"

// The lucky draw: its tables and configuration, and the current draw with its model.

namespace lw {

void WireLuckyDraw(Wiring& wiring) {
  wiring.Bind(Phase::Project, [](Container& project) {
    BindConfig<LuckyDrawConfig>(project, "lucky_draw");
    project.BindSingle<LuckyDrawRewardsImporter>();
  });
  // A broken draw fails at the start, not when its window opens.
  wiring.Create(Phase::Project, [](Container& project) { project.Resolve<ILuckyDrawTables>(); });
  wiring.Bind(Phase::FeaturePanels, [](Container& game) {
    game.BindSingle<LuckyDrawInteractionTrackingModel>();
    game.BindSingle<LuckyDrawModelProvider>();
  });
  // The prizes are items of every kind, the super managers' among them, which are all there once the shop is.
  wiring.Create(Phase::FeaturePanels, [](Container& game) { game.Resolve<ILuckyDrawModelProvider>(); }).After("Shop");
}

}  // namespace lw
