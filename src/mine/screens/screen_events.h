#pragma once

#include <string>

namespace lw {

struct OpenMineRegionPanelCommand {};

struct IdleCashVideoButtonClickedEvent {};

// Idle cash has been multiplied, and paid.
struct OpenIdleCashAdBonusPanelCommand {
  double TotalCash = 0;
  std::string Message;
};

}  // namespace lw
