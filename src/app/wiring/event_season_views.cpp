#include "app/wiring.h"
#include "engine/container/container.h"
#include "features/events/seasons/season_events.h"
#include "features/events/seasons/season_interfaces.h"
#include "features/events/seasons/ui/season_hud_button.h"
#include "features/events/seasons/ui/season_island.h"
#include "features/events/seasons/ui/season_offer_summary.h"
#include "features/events/seasons/ui/season_overview.h"
#include "features/events/seasons/ui/season_popups.h"
#include "features/events/seasons/ui/season_reward_views.h"
#include "framework/views/view_bindings.h"
#include "ui/hud/hud_view.h"

namespace lw {

// What the player sees of event seasons: the overview with its announcement and its levels, the missing-out panel,
// the season island on the map, the start announcement, the end reminder, the notice of points for past events and
// the HUD's season button. The season's models are bound before, with the corridors.
void WireEventSeasonViews(Wiring& wiring) {
  wiring.Bind(Phase::FeaturePanels, [](Container& game) {
    BindViewPool<EventSeasonRewardItemView>(game, "seasons/reward_item");
    game.BindSingle<EventSeasonRewardItemService>();
    game.BindSingle<EventSeasonPremiumTiles>();
    BindViewContext<EventSeasonOverviewView, EventSeasonOverviewPanelInstaller>(game, "seasons/overview", true,
                                                                                ClosedView::Released);
    BindViewContext<EventSeasonRewardMissingOutPanelView, EventSeasonRewardsMissingOutPanelInstaller>(
        game, "seasons/missing_out");
    game.BindSingle<EventSeasonIslandController>();
    BindViewFactory<EventSeasonOfferConsumableView>(game, "seasons/offer_summary");
    game.BindSingle<EventSeasonOfferConsumableController>();
  });
  wiring.Create(Phase::FeaturePanels, [](Container& game) {
    OpenViewContextOn<EventSeasonRewardsMissingOutPanelInstaller, EventSeasonRewardCollectedDto>(game);
    game.Instantiate<NewEventSeasonFeatureAnnouncementController>();
    // The notice is made only in a build that finds the savegame's flag set.
    if (game.HasBinding<IUpdateInfoModel>())
      game.Instantiate<UpdateInfoController>(LazyView<UpdateInfoView>(game, "seasons/update_info", GameRoots::Shared));
  });
  wiring.Create(Phase::Hud, [](Container& game) {
    HudView& hud = game.Resolve<HudView>();
    game.Instantiate<EventSeasonHudButtonController>(hud.Place("EventSeasonHud").Add<EventSeasonHudButtonView>());
    game.Instantiate<EventSeasonInterstitialPanelController>(
        LazyView<EventSeasonInterstitialPanelView>(game, "seasons/end_reminder", GameRoots::Shared));
  });
}

}  // namespace lw
