#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <typeindex>
#include <vector>

#include "domain/mine_types.h"
#include "engine/reactive/subject.h"
#include "engine/ui/button.h"
#include "engine/ui/controls.h"
#include "engine/ui/image.h"
#include "engine/ui/label.h"
#include "engine/ui/view.h"
#include "features/events/events_events.h"
#include "features/social/social_events.h"
#include "framework/panels/panel_view.h"
#include "ui/friends/friends_progress.h"
#include "ui/widgets/tab_group.h"
#include "ui/widgets/vtl_button.h"

// The views of the social hub: the hub with its four tabs, a friend's row, a leaderboard's row, the invite channels
// and the referral rewards.
namespace lw {

// The initials of a name: the first letters of its first two words, in capitals where the script has them.
std::string InitialsOf(const std::string& name);

// An avatar ("social/avatar"): a picture, or the initials of a name on a disc whose colour the name decides.
class AvatarFace {
 public:
  explicit AvatarFace(Node& avatar);

  void ShowInitials(const std::string& name);
  void ShowPicture(const std::string& sprite);
  // None while it loads; a picture of none is the initials.
  void Show(const std::optional<std::optional<std::string>>& picture, const std::string& name);

 private:
  Image& disc_;
  Label& initials_;
  Image& picture_;
  Node& loading_;
};

// The plate under a player's name takes the colours that the player's last season pass gives.
void ShowNameColors(Node& plate, Color top, Color bottom);

// What a profile shows of a player ("social/profile_figures"), the player's own and a friend's alike: the highest
// shaft, the mainland's stars, the island's medals and the fastest event mine, each behind its lock until reached,
// the count of each kind of event badge, and the idle cash of each continent.
class ProfileFiguresView final : public View {
 public:
  // The locks: a tap says what opens the figure.
  Button& StarsInfo = Child<Button>("Stars/Info");
  Button& MedalsInfo = Child<Button>("ImpossibleIslandMedals/Info");
  Button& FastestEventMineInfo = Child<Button>("FastestEventMine/Info");

  void SetHighestShaft(int shaft);
  // None while locked.
  void SetStars(std::optional<int> stars);
  void SetMedals(std::optional<int> medals);
  void SetFastestEventMine(std::optional<std::int64_t> seconds);
  // A kind not earned shows its empty badge, without a count.
  void SetBadgeCount(EventBadgeType badge, int count);
  // A continent that the game does not offer is left out; a greyed one still shows its figure.
  void SetIdleCash(ContinentType continent, std::optional<double> perSecond, bool greyed);

 private:
  void SetLockedFigure(std::string_view figure, const std::optional<std::string>& value);
};

class SocialHubView final : public PanelView {
 public:
  SocialHubView();

  TabGroup& Tabs = Child<TabGroup>("Tabs");
  // The tabs' contents, by the tab's name.
  Node& MyProfile = Child("MyProfile");
  Node& EventBadges = Child("EventBadges");
  Node& PlayWithFriends = Child("PlayWithFriends");
  Node& LeaderBoard = Child("LeaderBoard");

  // Profile.
  VtlButton& AvatarButton = Child<VtlButton>("AvatarButton");
  Node& Avatar = Child("AvatarFrame/Avatar");
  Node& AvatarNotification = Child("AvatarNotification");
  TextField& NameField = Child<TextField>("NameField");
  VtlButton& StatisticsPanelButton = Child<VtlButton>("StatisticsPanelButton");
  Node& NamePlate = Child("NamePlate");
  ProfileFiguresView& Figures = Attach<ProfileFiguresView>("MyProfile/Figures");
  Label& HighestMine = Child<Label>("MyProfile/HighestMine/Value");
  Node& TabNotification = Child("MyProfileTab/Notification");

  // Badges.
  Node& BadgeRows = Child("EventBadges/Rows");

  // Friends.
  Node& SocialConnect = Child("SocialConnect");
  Label& SocialConnectText = Child<Label>("SocialConnectText");
  VtlButton& SocialConnectButton = Child<VtlButton>("SocialConnectButton");
  Label& SocialConnectButtonText = Child<Label>("SocialConnectButtonText");
  Node& SocialConnectRibbon = Child("SocialConnectRibbon");
  Label& SocialConnectFreeBonus = Child<Label>("SocialConnectFreeBonus");
  Node& FriendsRows = Child("FriendsList/Rows");
  Node& NoFriends = Child("NoFriends");
  Node& Offline = Child("Offline");
  Node& Connecting = Child("Connecting");
  VtlButton& InviteFriendsButton = Child<VtlButton>("InviteFriendsButton");
  Node& InviteTutorialArrow = Child("InviteTutorialArrow");
  VtlButton& ReferralRewardsButton = Child<VtlButton>("ReferralRewardsButton");
  Node& ReferralNotification = Child("ReferralNotification");

  // Leaderboard.
  TabGroup& Kinds = Child<TabGroup>("Kinds");
  Label& KindHeader = Child<Label>("KindHeader");
  Button& LeaderboardInfoButton = Child<Button>("LeaderboardInfoButton");
  Node& RankRows = Child("Ranks/Rows");
  Node& LeaderboardOffline = Child("LeaderboardOffline");
  Node& LeaderboardConnecting = Child("LeaderboardConnecting");
  Node& PlayerRow = Child("PlayerRow");

  // The content of a tab; the other tabs' are hidden.
  void ShowTab(SocialHubTabType tab);
  Node& Content(SocialHubTabType tab) const;
  static int TabIndex(SocialHubTabType tab);
  static SocialHubTabType TabAt(int index);
  // A count on a bubble: hidden at 0.
  static void ShowCount(Node& bubble, int count);

  // The close button and the closing background, which act as the back key does.
  Observable<Unit> CloseTapped() const { return closeTapped_; }

 private:
  void OnCloseTapped() override { closeTapped_.OnNext(); }
  void MarkTab(int selected);

  Subject<Unit> closeTapped_;
};

// A friend ("social/friend_row").
class FriendView final : public View {
 public:
  Label& ProfileName = Child<Label>("ProfileName");
  Label& Progress = Child<Label>("Progress");
  Node& Avatar = Child("Avatar");
  Node& NamePlate = Child("NamePlate");
};

// A place on a leaderboard ("social/rank_row"); the player's own row is one as well, pinned below the list.
class LeaderboardItemView final : public View {
 public:
  Button& RowButton = Child<Button>("");
  Label& PlayerRank = Child<Label>("PlayerRank");
  Label& PlayerName = Child<Label>("PlayerName");
  Label& PlayerDisplayedStatistic = Child<Label>("PlayerDisplayedStatistic");
  Image& RankFrame = Child<Image>("RankFrame");
  Image& Background = Child<Image>("Background");
  Node& Avatar = Child("Avatar");
  Node& NamePlate = Child("NamePlate");

  // The top three get frames of their own.
  void SetRank(int rank);
};

// A friend's figures ("social/friend_profile"), headed by the friend's name; it opens over the hub.
class FriendProfileView final : public PanelView {
 public:
  Node& Avatar = Child("AvatarFrame/Avatar");
  Node& NamePlate = Child("NamePlate");
  Label& HighestMineName = Child<Label>("HighestMineName");
  ProfileFiguresView& Figures = Attach<ProfileFiguresView>("Figures");

  void SetFriendName(const std::string& name);

  std::vector<std::type_index> ParentViewTypes() const override;
};

// The channels that an invitation can go through; it opens over the hub.
class InviteFriendsPanelView final : public PanelView {
 public:
  Node& Options = Child("Options");
  Node& NoPlatformsAvailableBanner = Child("NoPlatformsAvailableBanner");

  std::vector<std::type_index> ParentViewTypes() const override;
};

class InviteFriendPlatformView final : public View {
 public:
  VtlButton& Button = Child<VtlButton>("");
  Label& ChannelName = Child<Label>("ChannelName");
};

// What the rankings compare, a row each; it opens over the hub.
class LeaderboardInfoPanelView final : public PanelView {
 public:
  std::vector<std::type_index> ParentViewTypes() const override;
  void ShowContinent(ContinentType continent, bool shown) { Child(EnumName(continent)).SetActive(shown); }
};

// The referral rewards, a row per tier; it opens over the hub.
class FriendReferralRewardsPanelView final : public PanelView {
 public:
  Label& DescriptionText = Child<Label>("DescriptionText");
  Label& SuccessfulInvitesText = Child<Label>("SuccessfulInvitesText");
  Node& Rows = Child("Rows");
  VtlButton& InviteButton = Child<VtlButton>("InviteButton");

  std::vector<std::type_index> ParentViewTypes() const override;
};

class FriendReferralRewardItemView final : public View {
 public:
  Image& RewardIcon = Child<Image>("RewardIcon");
  Label& RewardName = Child<Label>("RewardName");
  Label& DescriptionText = Child<Label>("DescriptionText");
  VtlButton& CollectButton = Child<VtlButton>("CollectButton");
  VtlButton& LockedButton = Child<VtlButton>("LockedButton");
  Node& DarkOverlay = Child("DarkOverlay");
  Node& CheckMark = Child("CheckMark");
};

}  // namespace lw
