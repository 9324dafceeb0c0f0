#include "app/wiring.h"
#include "engine/container/bind_singles.h"
#include "engine/container/container.h"
#include "features/lucky_games/draw/lucky_draw_config.h"
#include "features/lucky_games/draw/lucky_draw_model.h"
#include "features/lucky_games/draw/lucky_draw_provider.h"
#include "features/lucky_games/draw/lucky_draw_tables.h"
#include "features/lucky_games/draw/ui/lucky_draw_panel.h"
#include "framework/contexts/config_binding.h"
#include "framework/views/view_bindings.h"

// The lucky draw: its tables and configuration, the current draw with its model, its panel and popups, and the daily
// announcement.

namespace lw {

void WireLuckyDraw(Wiring& wiring) {
  wiring.Bind(Phase::Project, [](Container& project) {
    BindConfig<LuckyDrawConfig>(project, "lucky_draw");
    project.BindSingle<LuckyDrawRewardsImporter>();
  });
  // A broken draw fails at the start, not when its window opens.
  wiring.Create(Phase::Project, [](Container& project) { project.Resolve<ILuckyDrawTables>(); });
  wiring.Bind(Phase::FeaturePanels, [](Container& game) {
    BindSingles<LuckyDrawInteractionTrackingModel, LuckyDrawModelProvider, LuckyDrawInterstitialPanelController>(game);
    BindViewFactory<LuckyDrawRewardView>(game, "lucky_draw/slot");
    BindViewContext<LuckyDrawPanelView, LuckyDrawPanelInstaller>(game, "lucky_draw/panel", true, ClosedView::Released);
    BindViewContext<LuckyDrawInfoPanelView, LuckyDrawInfoPanelInstaller>(game, "lucky_draw/info", true,
                                                                         ClosedView::Released);
    BindViewContext<LuckyDrawRewardPopupView, LuckyDrawRewardPopupInstaller>(game, "lucky_draw/prize", true,
                                                                             ClosedView::Released);
  });
  // The prizes are items of every kind, the super managers' among them, which are all there once the shop is.
  wiring
      .Create(Phase::FeaturePanels,
              [](Container& game) {
                game.Resolve<ILuckyDrawModelProvider>();
                game.Instantiate<LuckyDrawController>();
                game.Instantiate<LuckyDrawInterstitialPanelScheduler>();
              })
      .After("Shop");
  wiring.Create(Phase::Hud, [](Container& game) { game.Instantiate<LuckyDrawWidgetModel>(); });
}

}  // namespace lw
