#pragma once

#include "domain/manager_types.h"
#include "domain/mine_states.h"

namespace lw {

class ElevatorModel;
class ElevatorView;

// The elevator of a new game scene exists: first its model, then its view.
struct ElevatorModelCreatedEvent {
  ElevatorModel* Model = nullptr;
};
struct ElevatorInitEvent {
  ElevatorView* View = nullptr;
};

// A trip goes on. Tier 0 is the surface.
struct ElevatorStateChangedEvent {
  ElevatorState State = ElevatorState::WaitingOnTop;
  int Tier = 0;
};
// A stored trip resumes with loading.
struct ElevatorReloadingEvent {};
struct ElevatorCurrentGoldLoadedChangedEvent {
  double CurrentGoldLoaded = 0;
};

// Asks for the info panel of an area.
struct OpenInfoPanelCommand {
  ManagerArea Area = ManagerArea::Elevator;
};

struct ElevatorLevelChangedEvent {
  int NewLevel = 0;
  int MineNumber = 0;
};
struct ElevatorSuperCashGainedEvent {
  double SupercashGain = 0;
};

}  // namespace lw
