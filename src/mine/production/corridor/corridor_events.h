#pragma once

namespace lw {

class CorridorModel;

// Published during an upgrade, before its price is taken.
struct CorridorLevelChangedEvent {
  CorridorModel* Corridor = nullptr;
  int Tier = 0;
  int NewLevel = 0;
};
struct CorridorSuperCashGainedEvent {
  int Tier = 0;
  double SupercashGain = 0;
};

// Asks for the overview of all shafts.
struct CorridorOpenOverviewPanelEvent {};

}  // namespace lw
