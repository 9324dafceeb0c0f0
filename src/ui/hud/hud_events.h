#pragma once

#include <optional>

#include "engine/core/enum.h"

namespace lw {

struct HrPanelApplyButtonPressedEvent {};

// What the player is looking at, which decides the counters at the top of the screen.
LW_ENUM(ResourceBarType, Mine = 100, Map = 200, Skills = 300, SuperManager = 400, SuperManagerUpgrades = 401,
        Mainland = 500, Shop = 600, KeyForge = 700, ImpossibleObjectives = 701, LuckyDraw = 800, LuckyWheel = 900,
        Collection = 1000);

// Shows or hides the bar's close button.
struct ResourceHudCloseButtonVisibilityCommand {
  bool Visible = false;
};

// That button was tapped. The panel whose bar it is closes itself.
struct ResourceHudRequestCloseCommand {
  bool Is(lw::ResourceBarType type) const { return ResourceBarType == type; }

  std::optional<lw::ResourceBarType> ResourceBarType;
};

// Gems are about to fly: a bar whose gem counters toast shows them now, so that the flight can find them. They hide
// again a moment after the last gem has landed, or after this command if none flies.
struct RevealGemCountersCommand {};

}  // namespace lw
