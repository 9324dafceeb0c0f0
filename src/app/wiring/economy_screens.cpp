/*
 * Connects the economy's screens to the events that open them. Each group has its own function,
 * which binds view contexts in one step and, in a create step, joins an installer to the event or
 * command that opens it. WireEconomyScreens adds the shared VideoOffers and calls the four
 * functions, which merely register steps for the phases.
 */
#include "app/wiring.h"
#include "framework/contexts/config_binding.h"
#include "framework/events/ui_events.h"
#include "framework/loading/loading_foreground.h"
#include "framework/views/view_bindings.h"
#include "mine/economy/mine_resources.h"
#include "mine/economy/prestige.h"
#include "mine/production/corridor/corridor_model.h"
#include "mine/screens/barrier.h"
#include "mine/screens/boost_overview.h"
#include "mine/screens/idle_cash_panel.h"
#include "mine/screens/mine_overview.h"
#include "mine/screens/prestige_hud.h"
#include "mine/screens/prestige_panel.h"
#include "mine/screens/video_offers.h"
#include "ui/feedback/feedback_factory.h"
#include "ui/hud/hud_view.h"

namespace lw {
namespace {

void WireBarrier(Wiring& wiring) {
  wiring.Bind(Phase::MineData, [](Container& game) {
    BindViewContext<MineRegionPanelView, MineRegionPanelInstaller>(game, "economy/barrier_panel", true,
                                                                   ClosedView::Released);
  });
  wiring.Create(Phase::Corridors, [](Container& game) {
    // The barrier stands in the mine itself, so its view is made at once under the mine's root and
    // receives the continent's and the mine's resource entities. Its panel waits for the command
    // below.
    game.Instantiate<MineRegionController>(
        Instantiate<MineRegionView>("economy/barrier", game.Resolve<Node>(GameRoots::Mine),
                                    game.Resolve<ContinentResourceEntity>(), game.Resolve<MineResourceEntity>()));
    // The installer type is the link between the two steps: it has to be the one bound with
    // BindViewContext in the MineData phase.
    OpenViewContextOn<MineRegionPanelInstaller, OpenMineRegionPanelCommand>(game);
  });
}

void WireOverviews(Wiring& wiring) {
  wiring.Bind(Phase::MineOverview, [](Container& game) {
    BindViewContext<MineOverviewPanelView, MineOverviewInstaller>(game, "economy/overview", true, ClosedView::Released);
    BindViewContext<BoostOverviewView, BoostOverviewInstaller>(game, "economy/boosts", true, ClosedView::Released);
  });
  wiring.Create(Phase::MineOverview, [](Container& game) {
    // Two independent pairs: the corridor's event opens the mine overview, and the button's event
    // opens the boosts.
    OpenViewContextOn<MineOverviewInstaller, CorridorOpenOverviewPanelEvent>(game);
    OpenViewContextOn<BoostOverviewInstaller, OpenBoostOverviewButtonClickedEvent>(game);
  });
}

void WirePrestigeScreens(Wiring& wiring) {
  wiring.Bind(Phase::Project,
              [](Container& project) { BindConfig<PrestigeFeedbackConfig>(project, "prestige_feedback"); });
  // The contexts are bound in the Map phase but joined to their event in the Hud phase, because
  // the bubble and the indicator need the HudView.
  wiring.Bind(Phase::Map, [](Container& game) {
    BindViewContext<PrestigePanelView, PrestigePanelInstaller>(game, "economy/prestige", true, ClosedView::Released);
    BindViewContext<PrestigeConfirmationView, PrestigeConfirmationInstaller>(game, "economy/prestige_confirm", true,
                                                                             ClosedView::Released);
    game.BindSingle<PrestigeHudModel>();
    BindFeedbackStrategy<PrestigeFeedback, PrestigeFeedbackStrategy>(game);
  });
  wiring.Create(Phase::Hud, [](Container& game) {
    // Only the prestige panel is tied to an event here; the confirmation is bound above without an
    // opener in this function.
    OpenViewContextOn<PrestigePanelInstaller, OpenPrestigePanelEvent>(game);
    HudView& hud = game.Resolve<HudView>();
    game.Instantiate<PrestigeBubbleController>(hud.Bubble("PerformPrestige"));
    game.Instantiate<PrestigeIndicatorHudController>(
        CreateView<PrestigeIndicatorHudView>(game, "economy/prestige_indicator", hud.Place("PrestigeIndicatorPlace")));
  });
  // The feedback controller is left until Ready, apart from the HUD parts of the prestige.
  wiring.Create(Phase::Ready, [](Container& game) { game.Instantiate<PrestigeFeedbackController>(); });
}

void WireIdleCashPanels(Wiring& wiring) {
  wiring.Bind(Phase::Hud, [](Container& game) {
    // The welcome back opens on every return worth an upgrade, so it keeps its view: made afresh, its template, the
    // layout of its texts and its pictures were most of what a long absence cost beyond a short one.
    BindViewContext<IdleCashView, IdleCashPanelInstaller>(game, "economy/idle_cash", true, ClosedView::Kept);
    // The bonus panel gives up its view on closing, in contrast to the welcome back above, and
    // pays for a new one at the next opening.
    BindViewContext<IdleBonusRewardView, IdleCashAdBonusPanelInstaller>(game, "economy/idle_bonus", true,
                                                                        ClosedView::Released);
  });
  wiring.Create(Phase::Hud, [](Container& game) {
    // The foreground is hooked to the video button before the launcher is made, so a press on a
    // panel that it opens is already covered.
    game.Resolve<LoadingForegroundController>().ShowOn(GlobalBus().OnEvent<IdleCashVideoButtonClickedEvent>().AsUnit());
    game.Instantiate<IdleCashPanelLauncher>();
    OpenViewContextOn<IdleCashAdBonusPanelInstaller, OpenIdleCashAdBonusPanelCommand>(game);
  });
}

}  // namespace

void WireEconomyScreens(Wiring& wiring) {
  // Bound once here, outside the four groups, so that no single screen owns it.
  wiring.Bind(Phase::MineData, [](Container& game) { game.BindSingle<VideoOffers>(); });
  WireBarrier(wiring);
  WireOverviews(wiring);
  WirePrestigeScreens(wiring);
  WireIdleCashPanels(wiring);
}

}  // namespace lw
