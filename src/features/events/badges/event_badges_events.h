#pragma once

namespace lw {

// Opens the list of event badges.
struct OpenEventBadgesPanelCommand {};

}  // namespace lw
