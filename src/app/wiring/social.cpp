/*
 * Sets up the social features in two halves, the services and then the views. Both halves only
 * register functions with the wiring, which runs each in its phase with that phase's container.
 * Bindings say how a type is made, while the create steps resolve or instantiate what must exist
 * before anyone asks for it. What outlives a single save is bound in the project phase, what
 * belongs to the save in the savegame phase, and the panels and the HUD's parts come with the
 * game's own phases.
 */
#include "standins/backend/social.h"
#include "app/wiring.h"
#include "backend/connections/http_backend_client.h"
#include "engine/container/bind_singles.h"
#include "engine/container/container.h"
#include "features/impossible_island/impossible_island_interfaces.h"
#include "features/social/connect_bonus.h"
#include "features/social/expeditions/expeditions_interfaces.h"
#include "features/social/friends.h"
#include "features/social/friends_list.h"
#include "features/social/leaderboards.h"
#include "features/social/player_data.h"
#include "features/social/referrals.h"
#include "features/social/sharing.h"
#include "features/social/social_first_steps.h"
#include "features/social/social_network_login.h"
#include "features/social/ui/invite_incentive.h"
#include "features/social/ui/invites.h"
#include "features/social/ui/player_faces.h"
#include "features/social/ui/social_hub.h"
#include "framework/contexts/config_binding.h"
#include "framework/events/event_bus.h"
#include "framework/scenes/game_state.h"
#include "framework/views/view_bindings.h"
#include "savegame/model/social_records.h"
#include "standins/backend/server_state.h"
#include "standins/backend/standin_backend.h"
#include "standins/invite_links.h"
#include "standins/social_network.h"
#include "tutorial_flags/tutorial_flags.h"
#include "ui/friends/friends_progress.h"
#include "ui/hud/hud_view.h"
#include "ui/panels/panel_queue_service.h"

namespace lw {

namespace {

// The servers of friends, leaderboards, referrals and social networks, and what the savegame keeps of them.
void WireSocialServices(Wiring& wiring) {
  wiring.Bind(Phase::Project, [](Container& project) {
    // Bound for the whole project, so none of these may depend on the savegame singles further
    // down, which are bound in a later, narrower container.
    BindSingles<StandInInviteLinks, PlayWithFriendsSanitizer, PlayWithFriendsConnection, PlayWithFriendsBackend,
                LeaderboardConnection, LeaderboardBackend, ReferrerConnection, ReferrerBackend, AddReferrerService,
                FriendReferralBackend, FriendReferralRewardImporter, ReferralCustomDataFactory, InviteChannelService,
                SocialSharingService, FeedbackSharingService, PlayerDataService, SocialNetworkLinkBackend,
                SocialNetworkLoginService>(project);
    // The data read from the config and the PlayWithFriendsConfig bound after it are two types; a
    // reader has to ask for the one it means.
    BindConfig<PlayWithFriendsConfigData>(project, "play_with_friends");
    project.BindSingle<PlayWithFriendsConfig>();
    BindConfig<SocialConnectBonusConfig>(project, "social_connect_bonus");
  });
  wiring.Create(Phase::Project, [](Container& project) {
    // Connects the backend with the server state and the social network, so that social calls have
    // something to answer them. All three are resolved but not bound here, so their own wiring
    // must have bound them for the project phase.
    HandleSocialCalls(project.Resolve<StandInBackend>(), project.Resolve<StandInServerState>(),
                      project.Resolve<StandInSocialNetwork>());
    // The client is given the login service from here, after both can be resolved. Without this
    // call the client would have no login service from this wiring to renew an expired social
    // token with.
    project.Resolve<HttpBackendClient>().RenewExpiredSocialTokensWith(project.Resolve<SocialNetworkLoginService>());
  });
  wiring.Bind(Phase::Savegame, [](Container& savegame) {
    // These belong to one savegame, so they are bound in its container and not beside the
    // backends.
    BindSingles<FriendsListModel, FriendsProgressService, FriendReferralCollectionModel, SocialConnectBonusPersistence,
                SocialConnectBonus, SocialNetworkAccountLink>(savegame);
  });
  // The account link is made as soon as the savegame is there, without waiting for a first user.
  // The result is dropped, since making it is the whole point.
  wiring.Create(Phase::Savegame, [](Container& savegame) { savegame.Resolve<SocialNetworkAccountLink>(); });
}

// The hub's tabs and rows, the friends' markers on the map, the invitation and referral panels and the HUD's bubble.
void WireSocialViews(Wiring& wiring) {
  wiring.Bind(Phase::FeaturePanels, [](Container& game) {
    BindViewPool<FriendProgressView>(game, "friends/face");
    // This pool and the next share the template "friends/progress" but hold different view types,
    // so a change to the template shows in both kinds of marker.
    BindViewPool<MapFriendsProgressView>(game, "friends/progress");
    BindViewPool<MainlandLevelFriendsProgressView>(game, "friends/progress");
    BindSingles<FriendMarkerPictures, FriendsProgressMarkers, FriendReferralRewardsModel, InviteMoments, PlayerStanding,
                ProfileFigures, LeaderboardBoards, SocialConnectBox, ProfileTabController, EventBadgesTabController,
                PlayWithFriendsTabController, LeaderboardTabController, FakeFriendLeaderboard>(game);
    // The rows and buttons below come from factories, unlike the faces and markers above, which
    // come from pools.
    BindViewFactory<FriendView>(game, "social/friend_row");
    BindViewFactory<LeaderboardItemView>(game, "social/rank_row");
    BindViewFactory<InviteFriendPlatformView>(game, "social/channel_button");
    BindViewFactory<FriendReferralRewardItemView>(game, "social/referral_row");
  });
  wiring.Create(Phase::FeaturePanels, [](Container& game) {
    // The panel controllers are instantiated and not bound, so other classes cannot reach them
    // through the bindings made here. Each gets its view as a LazyView under the shared root.
    game.Instantiate<SocialHubPanelController>(LazyView<SocialHubView>(game, "social/hub", GameRoots::Shared));
    game.Instantiate<InviteFriendsPanelController>(
        LazyView<InviteFriendsPanelView>(game, "social/invite_channels", GameRoots::Shared));
    game.Instantiate<FriendReferralRewardsPanelController>(
        LazyView<FriendReferralRewardsPanelView>(game, "social/referral_rewards", GameRoots::Shared));
    game.Instantiate<LeaderBoardInfoPanelController>(
        LazyView<LeaderboardInfoPanelView>(game, "social/leaderboard_info", GameRoots::Shared));
    game.Instantiate<FriendProfilePanelController>(
        LazyView<FriendProfileView>(game, "social/friend_profile", GameRoots::Shared));
    // The one panel controller whose reference is kept, because the controller made next takes it
    // as an argument. It must therefore be made first.
    auto& incentive = game.Instantiate<FriendInviteIncentivePanelController>(
        LazyView<FriendInviteIncentivePanelView>(game, "social/invite_incentive", GameRoots::Shared));
    game.Instantiate<FriendInviteIncentiveController>(incentive);
  });
  wiring.Create(Phase::Hud, [](Container& game) {
    // The bubble is looked up by name in the HUD view, so the name here has to match the one the
    // HUD uses. This needs the HudView, hence the HUD phase.
    game.Instantiate<FriendReferralRewardsBubbleController>(game.Resolve<HudView>().Bubble("FriendReferralRewardsHud"));
    game.Instantiate<SocialFirstSteps>();
  });
}

}  // namespace

// The social hub: the player's profile, the event badges, the friends and their leaderboards; invitations with their
// channels and links, the referral rewards and the referrer that an install brings along.
void WireSocial(Wiring& wiring) {
  // Both calls only register steps; nothing social is made until the wiring runs the phases.
  WireSocialServices(wiring);
  WireSocialViews(wiring);
}

}  // namespace lw
