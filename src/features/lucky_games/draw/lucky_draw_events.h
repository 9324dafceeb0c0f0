#pragma once

namespace lw {

// Opens the panel of the current draw; without one it does nothing.
struct OpenLuckyDrawPanelCommand {};

}  // namespace lw
