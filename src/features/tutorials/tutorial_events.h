#pragma once

#include "engine/core/enum.h"

namespace lw {

// Where an invitation to play with friends was asked for; every origin shares the same invitation.
LW_ENUM(FriendInvitationOrigin, None = 0, PlayWithFriends = 1, SocialHubReferral = 2, Expedition = 3,
        FriendInviteIncentive = 4);

struct InviteFriendsButtonClickedEvent {
  FriendInvitationOrigin Origin = FriendInvitationOrigin::None;
};

// The player has bought the mainland.
struct MainLandUnlockedEvent {};

}  // namespace lw
