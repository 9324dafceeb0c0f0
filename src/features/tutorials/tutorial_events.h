#pragma once

namespace lw {

struct InviteFriendsButtonClickedEvent {};

}  // namespace lw
