/*
 * Spreads the event island over the build's phases: what must outlast a scene is bound in the
 * project and savegame containers, and what belongs to one scene in the game container. Bind steps
 * only tell a container how to make something, while Create steps make the objects that have to be
 * there without being asked for. The HUD's parts come last, since they need the finished HudView
 * to attach themselves to.
 */
#include "app/wiring.h"
#include "engine/container/bind_singles.h"
#include "engine/container/container.h"
#include "features/events/badges/event_badges.h"
#include "features/events/badges/ui/event_badge_views.h"
#include "features/events/island/event_extra_time.h"
#include "features/events/island/event_interstitial.h"
#include "features/events/island/event_island_interfaces.h"
#include "features/events/island/event_island_model.h"
#include "features/events/island/event_island_state.h"
#include "features/events/island/ui/event_island_hud.h"
#include "features/events/island/ui/event_island_map.h"
#include "features/events/island/ui/event_island_panels.h"
#include "framework/contexts/config_binding.h"
#include "framework/views/view_bindings.h"
#include "ui/hud/hud_view.h"

namespace lw {

// The event island: its state for the choice of the open mine, its model, its place on the map, the panels at the
// end of an event and the extra time, the HUD's countdown and announcement, and the badges of past events, which the
// social hub lists.
void WireEventIsland(Wiring& wiring) {
  wiring.Bind(Phase::Project, [](Container& project) {
    BindConfig<EventExtraTimeConfig>(project, "event_extra_time");
    project.BindSingle<EventExtraTimeService>();
    project.BindSingle<EventIslandStateRule>();
  });
  wiring.Bind(Phase::Savegame, [](Container& savegame) {
    BindSingles<EventBadgeAmountService, EventRemoteCustomAttributeService>(savegame);
  });
  wiring.Bind(Phase::FeaturePanels, [](Container& game) {
    BindSingles<EventIslandModel, EventIslandController, EventBadgesMapModel, EventBadgesBuilding, EventBadgeRows,
                EventAnnouncementBubbleModel>(game);
    BindViewFactory<EventBadgeView>(game, "events/badge_row");
  });
  wiring.Create(Phase::FeaturePanels, [](Container& game) {
    // The result is dropped on purpose: the call has the model made now. It collects what an event
    // left when the next one arrives, so it has to stand before EventSavegameManager is resolved
    // in the Collectibles phase.
    game.Resolve<IEventIslandModel>();
    game.Instantiate<EventInterstitialModel>();
    game.Instantiate<EventExtraTimePurchaseConfirmController>(
        LazyView<EventExtraTimePurchaseConfirmView>(game, "events/extra_time_confirm", GameRoots::Shared));
    game.Instantiate<EventMineEndedController>(LazyView<EventMineEndedView>(game, "events/ended", GameRoots::Shared));
    // The controller belongs to events, but its view is loaded from a mainland key, so a change to
    // that layout shows here as well.
    game.Instantiate<EventMineObjectivesCompletedPanelController>(
        LazyView<MineObjectivesCompletedPanelView>(game, "mainland/objectives_completed", GameRoots::Shared));
    game.Instantiate<EventMineTutorialPanelController>(
        LazyView<EventMineTutorialPanelView>(game, "events/tutorial", GameRoots::Shared));
  });
  wiring.Bind(Phase::Hud, [](Container& game) { game.BindSingle<EventCashHudIconStrategy>(); });
  wiring.Create(Phase::Hud, [](Container& game) {
    HudView& hud = game.Resolve<HudView>();
    // Place finds a spot in the HUD by name and Add puts the view there. The name has to stay in
    // step with the HUD's layout.
    game.Instantiate<MineHudCountdownController>(hud.Place("MineHudCountdown").Add<MineHudCountdownView>());
    game.Instantiate<EventAnnouncementBubbleController>(hud.Bubble("EventMineIntroductionHud"));
  });
}

}  // namespace lw
