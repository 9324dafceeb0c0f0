#pragma once

#include <string>

#include "engine/core/enum.h"

namespace lw {

LW_ENUM(SocialHubTabType, MyProfile = 10, EventBadges = 20, PlayWithFriends = 30, LeaderBoard = 40);

// Opens the social hub at a tab; closing it then goes back to the map when `ShouldReturnToMap`.
struct OpenSocialHubCommand {
  SocialHubTabType Tab = SocialHubTabType::PlayWithFriends;
  bool ShouldReturnToMap = false;
};

// Opens what the rankings compare, over the hub.
struct OpenLeaderboardInfoPanelCommand {};

// Opens a friend's profile over the hub.
struct OpenFriendProfileCommand {
  std::string PlayFabId;
};

// Opens the referral rewards over the hub.
struct OpenFriendReferralRewardsCommand {};

// A link to the social network that had no answer before settled at this start, and paid the connect bonus.
struct SocialConnectBonusPaidEvent {
  int Amount = 0;
};

// The player's friends as the server last listed them, or the count of them, changed.
struct FriendsListChangedEvent {};

}  // namespace lw
