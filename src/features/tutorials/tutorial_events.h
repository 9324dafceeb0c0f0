#pragma once

namespace lw {

struct InviteFriendsButtonClickedEvent {};

// The player has bought the mainland.
struct MainLandUnlockedEvent {};

}  // namespace lw
