/*
 * Wires rewarded videos and the ad boost as one feature that is spread over several phases.
 * Settings and the ad network are bound once per run, the video service and its records with each
 * savegame, and the models, panels and button with each game level. Models are bound in an earlier
 * pass or phase than the controllers that go with them. Events on the global bus raise and close
 * the loading overlay around a video.
 */
#include "ads/ads_persistence.h"
#include "ads/boost/ad_boost_button.h"
#include "ads/boost/ad_boost_model.h"
#include "ads/boost/ad_boost_panel.h"
#include "ads/boost/ad_boost_rewards.h"
#include "ads/fallback_ad.h"
#include "ads/mediation_adapter.h"
#include "ads/video_service.h"
#include "app/wiring.h"
#include "engine/container/bind_singles.h"
#include "framework/contexts/config_binding.h"
#include "framework/loading/loading_foreground.h"
#include "framework/views/view_bindings.h"
#include "map/model/map_events.h"
#include "standins/ad_network.h"
#include "ui/feedback/feedback_factory.h"
#include "ui/hud/hud_view.h"

namespace lw {
namespace {

void WireRewardedVideos(Wiring& wiring) {
  wiring.Bind(Phase::Project, [](Container& project) {
    BindConfig<RewardedVideoServiceConfig>(project, "rewarded_video");
    BindConfig<MediationConfig>(project, "mediation");
    BindConfig<StandInAdConfig>(project, "stand_in_ads");
    BindConfig<FallbackAdConfig>(project, "fallback_ad");
    project.BindSingle<StandInAdNetwork>();
  });
  wiring.Bind(Phase::Savegame, [](Container& level) {
    // These live on the savegame's level, so another savegame gets its own set, while the ad
    // network on the project level stays the same.
    BindSingles<PersonalizedAdsController, NoAdsPersistence, RewardedVideoAdapterFactory, RewardedVideoService,
                AdvertisementsPersistence, AdModel>(level);
  });
  wiring.Create(Phase::Savegame, [](Container& level) { level.Instantiate<AdvertisementsUpdater>(); });

  wiring.Bind(Phase::MineModels, [](Container& game) { game.BindSingle<FallbackAdModel>(); });
  wiring.Create(Phase::MineModels, [](Container& game) {
    // The controller gets a LazyView here, unlike the boost button further down, whose view is
    // created at once.
    game.Instantiate<FallbackAdPanelController>(LazyView<FallbackAdView>(game, "ads/fallback", GameRoots::Shared));
  });
  wiring.Create(Phase::GeneralViews, [](Container& game) {
    IEventBus& bus = GlobalBus();
    auto& overlay = game.Resolve<LoadingForegroundController>();
    overlay.ShowOn(
        bus.OnEvent<AdBoostShowVideoEvent, MapMineCollectAllShowVideoEvent, MineRegionAdSkipButtonClickedEvent>());
    // A reward can also come without a video, so that event has to close the overlay too;
    // otherwise it would stay up after one of the three events above had raised it.
    overlay.CloseOn(bus.OnEvent<EndPlayingVideoEvent, VideoClosedEvent, ReceiveRewardWithoutWatchingAdEvent>());
  });
}

void WireAdBoost(Wiring& wiring) {
  wiring.Bind(Phase::Project, [](Container& project) {
    project.BindSingle<AdsImporter>();
    BindConfig<AdBoostButtonAnimationSettings>(project, "ad_boost_button");
    BindConfig<AdBoostFeedbackConfig>(project, "ad_boost_feedback");
  });
  wiring.Bind(Phase::Surface, [](Container& game) {
    game.BindSingle<AdBoostModel>();
    game.BindSingle<AdBoostTutorialModel>();
  });
  wiring.Bind(Phase::Hud, [](Container& game) {
    game.BindSingle<AdBoostBonusCollector>();
    BindFeedbackStrategy<BoostCollectFeedback, AdBoostCollectFeedbackStrategy>(game);
    BindViewContext<AdBoostPanelView, AdBoostPanelInstaller>(game, "ads/boost_panel", true, ClosedView::Released);
  });
  wiring.Create(Phase::Hud, [](Container& game) {
    game.Resolve<AdBoostBonusCollector>();
    game.Instantiate<AdBoostCollectPopupController>();
    // The button hangs on a node of the HUD, so HudView must exist by now; an earlier phase,
    // SelectedMine, provides it.
    game.Instantiate<AdBoostButtonController>(
        CreateView<AdBoostButtonView>(game, "ads/boost_button", game.Resolve<HudView>().Place("AdBoostPlace")));
  });
}

}  // namespace

// Both helpers add their steps under one feature name. In a phase where both have steps, such as
// Project, those of the videos run first within a single turn.
void WireAds(Wiring& wiring) {
  WireRewardedVideos(wiring);
  WireAdBoost(wiring);
}

}  // namespace lw
