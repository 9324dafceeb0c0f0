#pragma once

namespace lw {

// Opens the avatar selection over the social hub, at the avatar in use.
struct OpenAvatarSelectionPanelCommand {};

}  // namespace lw
