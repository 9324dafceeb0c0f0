#pragma once

#include <cstdint>
#include <optional>
#include <vector>

#include "engine/container/inject.h"
#include "features/social/leaderboards.h"
#include "features/social/ui/player_faces.h"
#include "features/social/ui/social_hub_interfaces.h"
#include "features/social/ui/social_hub_parts.h"
#include "features/social/ui/social_views.h"
#include "framework/panels/panel_controller.h"
#include "framework/views/view_factory.h"

// The social hub: the panel with its tabs, and what fills each tab.
namespace lw {

struct ContinentConfig;
class FriendReferralCollectionModel;
class IFriendAvatarProvider;
class ICosmeticPersistence;
class IPlayerAvatarProvider;
class IStatisticsPersistence;
class FriendsListModel;
class IMineIdentifierData;
class ITutorialModel;
class PlayerDataService;

// One tab's content.
class ISocialHubTab {
 public:
  virtual ~ISocialHubTab() = default;
  virtual SocialHubTabType Tab() const = 0;
  // Each time the hub's view has been made; what it sets up ends with `owner`.
  virtual void Attach(SocialHubView& view, IDisposer& owner) = 0;
  // Each time the tab is chosen.
  virtual void OnShown(SocialHubView& view) = 0;
};

// Opens at the tab that OpenSocialHubCommand names; closed by its button or the back key, it goes back to the map's
// event badges when the command asked for it.
class SocialHubPanelController final : public LegacyLazyPanelController<SocialHubView> {
 public:
  LW_INJECT(SocialHubPanelController(ViewMaker<SocialHubView> createView, All<ISocialHubTab> tabs));

 private:
  void InitializeView() override;
  void OnBackButtonPressed() override;
  void Show(SocialHubTabType tab);

  All<ISocialHubTab> tabs_;
  bool shouldReturnToMap_ = false;
};

// The player's avatar, name and figures. The avatar opens the selection, and shows how many avatars are new, as the
// profile's tab does. A figure that is still locked says, at a tap on its lock, what opens it.
class ProfileTabController final : public Implements<ISocialHubTab> {
 public:
  LW_INJECT(ProfileTabController(PlayerDataService& player, ProfileFigures& figures, IPlayerAvatarProvider& avatar,
                                 ICosmeticPersistence& cosmetics, IStatisticsPersistence& statistics,
                                 PlayerFaces& faces, IEventBus& bus));

  SocialHubTabType Tab() const override { return SocialHubTabType::MyProfile; }
  void Attach(SocialHubView& view, IDisposer& owner) override;
  void OnShown(SocialHubView& view) override;

 private:
  PlayerDataService& player_;
  ProfileFigures& figures_;
  IPlayerAvatarProvider& avatar_;
  ICosmeticPersistence& cosmetics_;
  IStatisticsPersistence& statistics_;
  PlayerFaces& faces_;
  IEventBus& bus_;
};

// The events' badges, a row per theme.
class EventBadgesTabController final : public Implements<ISocialHubTab> {
 public:
  LW_INJECT(EventBadgesTabController(ISocialHubBadgeRows& rows)) : rows_(rows) {}

  SocialHubTabType Tab() const override { return SocialHubTabType::EventBadges; }
  void Attach(SocialHubView& view, IDisposer& owner) override { rows_.Attach(view.BadgeRows, owner); }
  void OnShown(SocialHubView& view) override { rows_.Show(view.BadgeRows); }

 private:
  ISocialHubBadgeRows& rows_;
};

// The friends, asked for at each showing; the invitation, with its arrow until the first, and the referral rewards.
// Until the player has signed in to the social network, or once that sign-in has run out, a button offers it.
class PlayWithFriendsTabController final : public Implements<ISocialHubTab> {
 public:
  LW_INJECT(PlayWithFriendsTabController(FriendsListModel& friends, FriendReferralCollectionModel& referrals,
                                         ITutorialModel& tutorials, const IMineIdentifierData& mines,
                                         IViewFactory<FriendView>& rows, PlayerFaces& faces,
                                         SocialConnectBox& socialConnect, IEventBus& bus));

  SocialHubTabType Tab() const override { return SocialHubTabType::PlayWithFriends; }
  void Attach(SocialHubView& view, IDisposer& owner) override;
  void OnShown(SocialHubView& view) override;

 private:
  void Fill(SocialHubView& view);

  FriendsListModel& friends_;
  FriendReferralCollectionModel& referrals_;
  ITutorialModel& tutorials_;
  const IMineIdentifierData& mines_;
  IViewFactory<FriendView>& rowFactory_;
  PlayerFaces& faces_;
  SocialConnectBox& socialConnect_;
  IEventBus& bus_;
  std::vector<FriendView*> rows_;
};

// The player among the friends, ranked by the chosen kind; all eight kinds are asked for in one call per showing.
class LeaderboardTabController final : public Implements<ISocialHubTab> {
 public:
  LW_INJECT(LeaderboardTabController(LeaderboardBoards& boards, PlayerDataService& player,
                                     const PlayerStanding& standing, IViewFactory<LeaderboardItemView>& rows,
                                     PlayerFaces& faces, const ContinentConfig& continents, IEventBus& bus));

  SocialHubTabType Tab() const override { return SocialHubTabType::LeaderBoard; }
  void Attach(SocialHubView& view, IDisposer& owner) override;
  void OnShown(SocialHubView& view) override;

 private:
  void Tapped(std::size_t row);
  void SetUpKinds(SocialHubView& view, IDisposer& owner) const;
  void Request(SocialHubView& view);
  void Fill(SocialHubView& view);
  static std::string DisplayedValue(const LeaderboardEntry& entry, LeaderboardType kind);

  LeaderboardBoards& boards_;
  PlayerDataService& player_;
  const PlayerStanding& standing_;
  IViewFactory<LeaderboardItemView>& rowFactory_;
  PlayerFaces& faces_;
  const ContinentConfig& continents_;
  IEventBus& bus_;
  std::vector<LeaderboardItemView*> rows_;
  // Whom each row shows: a friend's id, or empty for the player.
  std::vector<std::string> rowIds_;
  LeaderboardItemView* playerRow_ = nullptr;
};

// A friend's profile, opened by a tap on the friend's place in the rankings: the figures that the server last sent.
// Figures that the friend has not reached show their lock.
class FriendProfilePanelController final : public LegacyLazyPanelController<FriendProfileView> {
 public:
  LW_INJECT(FriendProfilePanelController(ViewMaker<FriendProfileView> createView, const LeaderboardBoards& leaderboards,
                                         const IMineIdentifierData& mines, const ContinentConfig& continents,
                                         IFriendAvatarProvider& avatars, const PlayerFaces& faces));

 private:
  void Show(const FriendDto& friendRecord);

  const IMineIdentifierData& mines_;
  const ContinentConfig& continents_;
  IFriendAvatarProvider& avatars_;
  const PlayerFaces& faces_;
  CompositeDisposable avatar_;
};

}  // namespace lw
