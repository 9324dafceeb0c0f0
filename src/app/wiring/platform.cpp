#include "app/wiring.h"
#include "backend/features/account/account_events.h"
#include "engine/container/bind_singles.h"
#include "engine/container/container.h"
#include "features/platform/achievements.h"
#include "features/platform/like_us.h"
#include "features/platform/platform_events.h"
#include "features/platform/platform_sign_in.h"
#include "features/platform/player_relationship.h"
#include "features/platform/player_statistics.h"
#include "features/platform/rating.h"
#include "features/platform/scores.h"
#include "features/platform/statistics_panel_model.h"
#include "features/platform/ui/like_us_panels.h"
#include "features/platform/ui/platform_panels.h"
#include "features/platform/ui/rating_panels.h"
#include "features/platform/ui/statistics_panel.h"
#include "framework/contexts/config_binding.h"
#include "framework/events/dispatcher.h"
#include "framework/events/event_bus.h"
#include "framework/views/view_bindings.h"
#include "localization/script_localization.h"
#include "player_services/ab_test_features.h"
#include "player_services/settings/settings_entries.h"
#include "player_services/settings/settings_panel.h"
#include "player_services/social_network/social_network_services.h"
#include "player_services/statistics/statistics_persistence.h"
#include "shop/offers/offer_config.h"
#include "standins/platform_games.h"
#include "standins/social_network.h"
#include "ui/hud/hud_view.h"

namespace lw {
namespace {

void BindPlatformServices(Container& project) {
  BindSingles<StandInSocialNetwork, FacebookInitializeService, FacebookActivateAppService, StandInPlatformGames,
              SocialAuthenticationService, SocialPlatformService, SocialAuthenticationModel, PlayerCommunityInfoService,
              AchievementImporter>(project);
  BindConfig<RateUsConfig>(project, "rate_us");
  BindConfig<LikeUsConfig>(project, "like_us");
}

// The rating prompt, by itself at its shaft or from the settings, and the question for feedback that follows a no.
void CreateRatingPrompt(Container& game) {
  game.Resolve<IRatingModel>();
  game.Instantiate<RateUsPanelController>(LazyView<RateUsView>(game, "platform/rate_us", GameRoots::Shared));
  game.Instantiate<RateUsWithRewardPanelController>(
      LazyView<RateUsWithRewardView>(game, "platform/rate_us_reward", GameRoots::Shared));
  game.Instantiate<GiveFeedbackController>(
      LazyView<GiveFeedbackView>(game, "platform/give_feedback", GameRoots::Shared));
  game.Resolve<SettingsEntries>().Add({.Name = "RateButton",
                                       .Term = "SettingsRate",
                                       .Icon = "icons/star",
                                       .OnTap = [] { GlobalBus().Publish<ShowRateUsPanelCommand>(); },
                                       .ClosesSettingsFirst = true});
}

// The stand-in platform's own screens, with what it keeps of the player. They open on the frame after the game asked,
// once the press that asked has reported all that it reports.
void ShowStandInPlatformScreens(Container& game) {
  auto& screens = game.Instantiate<PlatformScreenController>(
      LazyView<PlatformScreenView>(game, "platform/screen", GameRoots::Shared));
  auto& platform = game.Resolve<StandInPlatformGames>();
  auto& dispatcher = game.Resolve<IDispatcher>();
  platform.ScreenRequests().Subscribe(game, [&game, &screens, &platform, &dispatcher](StandInPlatformScreen screen) {
    dispatcher.Post(game, [&screens, &platform, screen] {
      const StandInPlatformGames::Reported& reported = platform.Reports();
      if (screen == StandInPlatformScreen::Achievements) return screens.Show("Achievements", reported.AchievementTexts);
      screens.Show("Leaderboard", {ScriptLocalization::Get("PlatformBestScore", reported.BestScore)});
    });
  });
}

void CreatePlatformButtons(Container& game) {
  OpenViewContextOn<ConnectToPlatformPanelInstaller, OpenConnectToPlatformPanelCommand>(game);
  game.Instantiate<AchievementController>(
      LazyView<SocialFeedbackPanelView>(game, "platform/sign_in", GameRoots::Shared));
  // The score goes to the board before the board is shown.
  game.Instantiate<LeaderBoardModel>();
  game.Instantiate<LeaderBoardController>(
      LazyView<SocialFeedbackPanelView>(game, "platform/sign_in", GameRoots::Shared));
  ShowStandInPlatformScreens(game);
  auto& entries = game.Resolve<SettingsEntries>();
  entries.Add({"AchievementsButton", "Achievements", "icons/medal",
               [] { GlobalBus().Publish<AchievementsButtonClickedEvent>(); }});
  game.Instantiate<StatisticsPanelController>(
      LazyView<StatisticsPanelView>(game, "platform/statistics", GameRoots::Shared));
  entries.Add({"StatisticsButton", "Statistics", "icons/overview",
               [] { GlobalBus().Publish<OpenStatisticButtonClickedEvent>(); }});
  entries.Add({"LeaderboardButton", "Leaderboard", "icons/badges",
               [] { GlobalBus().Publish<LeaderBoardButtonClickedEvent>(); }});
  // The settings show the sign-in as it is when they open.
  ForPanel<SettingsView>(GlobalBus().OnEvent<OpenPanelEvent>())
      .Subscribe(game, [&signIn = game.Resolve<SocialAuthenticationModel>()] { signIn.DetermineConnectionState(); });
}

// A settings button for each of the game's pages that the build has an address for.
void AddLikeUsEntries(Container& game) {
  const auto& config = game.Resolve<LikeUsConfig>();
  auto& model = game.Resolve<ILikeUsModel>();
  auto& entries = game.Resolve<SettingsEntries>();
  if (!config.FacebookPageUrl.empty()) {
    entries.Add({.Name = "FacebookPageButton",
                 .Term = "Like",
                 .Icon = "icons/friends",
                 .OnMade = [&model](Button& button, IDisposer& owner) {
                   Make<FacebookLikeUsSettingsController>(owner, model, SocialMediaPageButton::Of(button), owner);
                 }});
  }
  if (!config.InstagramPageUrl.empty()) {
    entries.Add({.Name = "InstagramPageButton",
                 .Term = "Follow",
                 .Icon = "icons/camera",
                 .OnMade = [&model](Button& button, IDisposer& owner) {
                   Make<InstagramLikeUsSettingsController>(owner, model, SocialMediaPageButton::Of(button), owner);
                 }});
  }
}

// What a service of the player's relationship would hear of; none is linked, so each only keeps it ready.
void WireRelationshipEvents(Wiring& wiring) {
  wiring.Bind(Phase::Project, [](Container& project) {
    BindConfig<RemoteOfferKeyConfig>(project, "remote_offer_keys");
    project.BindSingle<RemoteSendEventBadgeEarnedCustomEventService>().NonLazy();
    project.BindSingle<RemoteSendPurchaseEventService>().NonLazy();
  });
  wiring.Bind(Phase::Savegame, [](Container& savegame) {
    savegame.BindSingle<FirstSessionStartPersistence>();
    savegame.BindSingle<FirstSessionStartService>();
  });
  wiring.Bind(Phase::MineData, [](Container& game) {
    game.BindSingle<StarterPackageEventModel>(game.Resolve<IapOfferConfig>().ProgressOffer.TierToShowStarterPackage)
        .NonLazy();
  });
}

// The invitation to the game's pages: the model, its panel, the HUD's bubble and the settings' buttons.
void WireLikeUs(Wiring& wiring) {
  wiring.Bind(Phase::Savegame, [](Container& savegame) { savegame.BindSingle<LikeUsPersistence>(); });
  wiring.Bind(Phase::FeaturePanels, [](Container& game) {
    game.BindSingle<LikeUsModel>();
    BindViewContext<LikeUsView, LikeUsInstaller>(game, "platform/like_us");
  });
  wiring.Create(Phase::FeaturePanels, [](Container& game) { game.Resolve<ILikeUsModel>(); });
  wiring.Create(Phase::Settings, AddLikeUsEntries);
  wiring.Create(Phase::Hud, [](Container& game) {
    game.Instantiate<LikeUsBubbleController>(game.Resolve<HudView>().Bubble("InstagramLikeUsHud"));
  });
}

}  // namespace

// The platform's services: the social network, the player's statistics, the platform's game services and what the
// player is asked of the game.
void WirePlatform(Wiring& wiring) {
  wiring.Bind(Phase::Project, BindPlatformServices);
  // A player test may colour the player's id line.
  wiring.Create(Phase::Savegame, [](Container& savegame) {
    savegame.Resolve<IPlayerCommunityInfoService>().TextColor().Follow(
        savegame, savegame.Resolve<DummyAbTestFeature>().PlayerInfoColor());
  });
  wiring.Bind(Phase::Savegame, [](Container& savegame) {
    BindSingles<StatisticsPersistence, TotalLevelScoreCalculator, RateUsPersistence>(savegame);
  });
  wiring.Create(Phase::Corridors, [](Container& game) { game.Instantiate<AchievementModel>(); });
  // The uploads of the statistics, once the map knows the mines.
  wiring.Bind(Phase::SmallHuds, [](Container& game) {
    game.BindSingle<NetWorthScoreCalculator>();
    game.BindSingle<PlayerStatisticsCalculator>();
  });
  wiring.Create(Phase::SmallHuds, [](Container& game) { game.Instantiate<BackendStatisticsModel>(); });
  wiring.Create(Phase::Ready, [](Container& game) { game.Instantiate<PlayerStatisticsUpdater>(); });
  wiring.Bind(Phase::Settings, [](Container& game) {
    BindViewContext<ConnectToPlatformPanelView, ConnectToPlatformPanelInstaller>(game, "platform/connect");
    game.BindSingle<StatisticsPanelModel>();
  });
  wiring.Create(Phase::Settings, CreatePlatformButtons);
  wiring.Bind(Phase::Settings, [](Container& game) { game.BindSingle<RatingModel>(); });
  wiring.Create(Phase::Settings, CreateRatingPrompt);
  wiring.Create(Phase::Hud, [](Container& game) { game.Instantiate<RatingFirstSteps>(); });
  WireLikeUs(wiring);
  WireRelationshipEvents(wiring);
}

}  // namespace lw
