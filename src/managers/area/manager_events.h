#pragma once

#include "domain/manager_types.h"

namespace lw {

class CorridorWorkerModel;
class GroundWorkerModel;
class IManagerModel;

// What the areas of a mine and their managers tell each other. An area's id is that of its AbstractManageableModel.

struct ManagerAssignedEvent {
  lw::ManagerArea ManagerArea = lw::ManagerArea::Corridor;
  int AreaId = 0;
  IManagerModel* ManagerModel = nullptr;
};
struct ManagerUnassignedEvent {
  lw::ManagerArea ManagerArea = lw::ManagerArea::Corridor;
  int AreaId = 0;
  IManagerModel* ManagerModel = nullptr;
};

// A manager has been hired.
struct ManagerUnlockedEvent {
  lw::ManagerArea ManagerArea = lw::ManagerArea::Corridor;
  int UnlockedAtShaft = 0;
  IManagerModel* UnlockedManager = nullptr;
};

// The player has tapped the place of an area's manager.
struct OpenManagerInfopanelEvent {
  lw::ManagerArea ManagerArea = lw::ManagerArea::Corridor;
  int ManageableModelId = 0;
};

// A manager has clicked. The worker who is to start is null when none waits.
struct CorridorManagerClickedEvent {
  CorridorWorkerModel* Worker = nullptr;
};
struct GroundManagerClickedEvent {
  GroundWorkerModel* WorkerId = nullptr;
};
struct ElevatorManagerClickedEvent {};

// A super manager's effect that shows in an area has started or ended.
struct BargainEffectStateChangedEvent {
  lw::ManagerArea ManagerArea = lw::ManagerArea::Corridor;
  bool Active = false;
};
struct OverdriveEffectChangedEvent {
  bool Active = false;
};

}  // namespace lw
